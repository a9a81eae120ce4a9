#pragma once
// `flowtask results FOLDER --pdf FILE`: the class table and one sheet per pupil's lesson, on A4
// pages for the school journal. Page 1 holds the class table (continued on further pages when the
// class does not fit on one); then each lesson in the table's order has a sheet of its own: the
// pupil, the task file, the start, the mark sought and reached, the time, and a row per question
// with its variant, the answer, the test lines passed, the checks made and the time.
//
// The pages are drawn by one routine onto any paint device, so that the PDF and a picture of a page
// are the same drawing.

#include "trainer/tools/class_table.h"

#include <QImage>
#include <QString>

class QPainter;

// How the class's results are laid out on paper: which rows of the table each table page holds,
// then one page per lesson.
class ClassSheets {
public:
    ClassSheets(const ClassResults& results, QString folder);

    int PageCount() const;
    // Draws page `index` (from 0) onto a painter whose device is an A4 page, portrait.
    void DrawPage(QPainter& painter, int index) const;

private:
    int tablePageCount() const;
    void drawTablePage(QPainter& painter, int tablePage) const;
    void drawLessonSheet(QPainter& painter, const ClassRow& row) const;

    const ClassResults& results_;
    QString folder_;
};

// Writes every page into `fileName` whole (through a file that replaces the old one only once it
// is complete); the fault, or empty when it was written.
QString WriteClassSheetsPdf(const ClassSheets& sheets, const QString& fileName);

// Page `index` as a picture of A4 at `dotsPerInch`, white behind the drawing.
QImage ClassSheetPicture(const ClassSheets& sheets, int index, int dotsPerInch);
