#pragma once
// «Name[1..a,1..b]», as table declarations, procedure headers and test-data lines write a table:
// one split of the text into its name and its one or two sizes, each reader then checking the
// parts by its own rules.

#include <QString>
#include <optional>

struct SizedName {
    bool Opened = false;  // a "[" was found
    bool Closed = false;  // a "]" follows it
    QString Name;         // the text before the "[" (the whole text without one)
    QString Inner;        // all between the brackets
    QString First;        // between the brackets, up to the first comma: a vector's length, a matrix's rows
    QString Second;       // after that comma: a matrix's columns
    bool Matrix = false;  // the brackets hold a comma
};

// The name before the first "[", and the sizes between it and the first "]" after it.
SizedName SplitSizedName(const QString& text);

// «Name[i]» or «Name[i,j]»: an element with its index texts (or a table with its sizes); without a
// second text, a vector's.
QString BracketedName(const QString& name, const QString& first, const QString& second = QString());

// «1..16» gives "16": everything up to and including the first "1.." is dropped. Nothing without one.
std::optional<QString> SizeAfterRange(const QString& part);
