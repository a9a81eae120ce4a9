/*
 * Builds the sample lesson on tables and the table files its tests read. VectorTest and MatrixTest
 * write test lines that name a file, while OverVector and OverMatrix wrap a task's own blocks in
 * the declarations, input and output it needs. The expected results are plain text computed from
 * the values in SampleTables, so the two have to be changed together. Lengths are also given
 * separately to the test line, the declaration and the loop bounds, and must agree.
 */
#include "samples/sample_lessons.h"

namespace {

// The input of a vector A of `length` integers from `file`, then what the line expects.
QString VectorTest(int length, const QString& file, const QString& expected)
{
    // The first arg fills %1; the second call fills %2 and %3 in one pass, so a percent sign in
    // either text is not taken for a place to fill. The result reads like "$A(цел)[5] = v5a.arr;
    // -> M(цел) = 4".
    return QString("$A(цел)[%1] = %2; -> %3").arg(length).arg(file, expected);
}

QString MatrixTest(const QString& file, const QString& expected)
{
    // The size is fixed at 3 by 3 to match the declaration M[1..3,1..3] in OverMatrix and the
    // three rows of three values in each matrix file.
    return "$M(цел)[3,3] = " + file + "; -> " + expected;
}

// A loop over the indices of A, from `from` to `to`.
ProgramNode OverIndices(const QString& from, const QString& to, NodeList body, const QString& step = "1")
{
    return For("C1", "I", from, to, std::move(body), step);
}

// A scheme over the vector A[1..length]: declarations, its input, `blocks`, the output of `result`.
NodeList OverVector(int length, const QString& variables, const QString& realVariables, NodeList blocks,
                    const QString& result)
{
    // Declarations come before the input, and the input before `blocks`, which may then read A.
    // `result` has to be named in one of the two variable lists, the real one for a mean.
    NodeList scheme{Vars(variables, realVariables), Tables(QString("A[1..%1]").arg(length), ""), Input("A")};
    scheme.insert(scheme.end(), blocks.begin(), blocks.end());
    scheme.push_back(Output(result));
    return scheme;
}

// A scheme that reads the matrix M[1..3,1..3], sums into S what `loop` adds, and writes S.
NodeList OverMatrix(ProgramNode loop)
{
    return {Vars("S, I, J", ""), Tables("M[1..3,1..3]", ""), Input("M"), Set("S := 0"), std::move(loop), Output("S")};
}

SampleMark MarkFive()
{
    // The search for an extreme starts from A[1] and goes on from index 2. Starting from 0 instead
    // would give 0 for the smallest of v8a.arr, where 1 is expected. Counting positives in v8b.arr
    // gives 3, for 5, 9 and 9, since the 0 there is not counted. The matrix m3a.arr tells the two
    // sums apart, 45 for all elements and 1 + 5 + 9 = 15 for the diagonal; m3b.arr gives 3 for
    // both.
    return {5, "10:00", 3,
            {{{Variant({"Дана таблица A[1..5] целых чисел. Найдите наибольший её элемент M."},
                       {VectorTest(5, "v5a.arr", "M(цел) = 4"), VectorTest(5, "v5b.arr", "M(цел) = 50")},
                       OverVector(5, "M, I", "",
                                  {Set("M := A[1]"), OverIndices("2", "5", {If("A[I] > M", {Set("M := A[I]")})})},
                                  "M")),
               Variant({"Дана таблица A[1..8] целых чисел. Найдите наименьший её элемент M."},
                       {VectorTest(8, "v8a.arr", "M(цел) = 1"), VectorTest(8, "v8b.arr", "M(цел) = -7")},
                       OverVector(8, "M, I", "",
                                  {Set("M := A[1]"), OverIndices("2", "8", {If("A[I] < M", {Set("M := A[I]")})})},
                                  "M"))}},
             {{Variant({"Дана таблица A[1..5] целых чисел. Найдите число K отрицательных её элементов."},
                       {VectorTest(5, "v5a.arr", "K(цел) = 2"), VectorTest(5, "v5b.arr", "K(цел) = 0")},
                       OverVector(5, "K, I", "",
                                  {Set("K := 0"), OverIndices("1", "5", {If("A[I] < 0", {Set("K := K + 1")})})}, "K")),
               Variant({"Дана таблица A[1..8] целых чисел. Найдите число K положительных её элементов."},
                       {VectorTest(8, "v8a.arr", "K(цел) = 8"), VectorTest(8, "v8b.arr", "K(цел) = 3")},
                       OverVector(8, "K, I", "",
                                  {Set("K := 0"), OverIndices("1", "8", {If("A[I] > 0", {Set("K := K + 1")})})}, "K"))}},
             {{Variant({"Дана матрица M[1..3,1..3] целых чисел. Найдите сумму S всех её элементов."},
                       {MatrixTest("m3a.arr", "S(цел) = 45"), MatrixTest("m3b.arr", "S(цел) = 3")},
                       OverMatrix(For("C1", "I", "1", "3", {For("C2", "J", "1", "3", {Set("S := S + M[I,J]")})}))),
               Variant({"Дана матрица M[1..3,1..3] целых чисел.",
                        "Найдите сумму S элементов её главной диагонали."},
                       {MatrixTest("m3a.arr", "S(цел) = 15"), MatrixTest("m3b.arr", "S(цел) = 3")},
                       OverMatrix(For("C1", "I", "1", "3", {Set("S := S + M[I,I]")})))}}}};
}

SampleMark MarkFour()
{
    // The mean needs S in the real list: v5a.arr adds up to 2, and 2/5 is 0.4. Even places come
    // from a start and step of 2, so v8a.arr gives 7 + 8 + 8 + 8 = 31. The search for the greatest
    // keeps its index K and compares with A[K]; the strict ">" would keep the first of equal
    // elements, and the problem rules out ties by saying all differ. In v8b.arr the second -3
    // equals the first element and is not counted, which leaves 5.
    return {4, "8:00", 2,
            {{{Variant({"Дана таблица A[1..5] целых чисел. Найдите сумму S её элементов."},
                       {VectorTest(5, "v5a.arr", "S(цел) = 2"), VectorTest(5, "v5b.arr", "S(цел) = 150")},
                       OverVector(5, "S, I", "", {Set("S := 0"), OverIndices("1", "5", {Set("S := S + A[I]")})}, "S")),
               Variant({"Дана таблица A[1..8] целых чисел. Найдите сумму S её элементов."},
                       {VectorTest(8, "v8a.arr", "S(цел) = 37"), VectorTest(8, "v8b.arr", "S(цел) = 9")},
                       OverVector(8, "S, I", "", {Set("S := 0"), OverIndices("1", "8", {Set("S := S + A[I]")})}, "S"))}},
             {{Variant({"Дана таблица A[1..5] целых чисел.", "Найдите среднее арифметическое S её элементов (вещественное)."},
                       {VectorTest(5, "v5a.arr", "S(вещ) = 0.4"), VectorTest(5, "v5b.arr", "S(вещ) = 30")},
                       OverVector(5, "I", "S",
                                  {Set("S := 0"), OverIndices("1", "5", {Set("S := S + A[I]")}), Set("S := S/5")}, "S")),
               Variant({"Дана таблица A[1..8] целых чисел.", "Найдите сумму S её элементов с чётными номерами."},
                       {VectorTest(8, "v8a.arr", "S(цел) = 31"), VectorTest(8, "v8b.arr", "S(цел) = 4")},
                       OverVector(8, "S, I", "", {Set("S := 0"), OverIndices("2", "8", {Set("S := S + A[I]")}, "2")},
                                  "S"))}},
             {{Variant({"Дана таблица A[1..5] целых чисел, все элементы разные.",
                        "Найдите номер K наибольшего её элемента."},
                       {VectorTest(5, "v5a.arr", "K(цел) = 3"), VectorTest(5, "v5b.arr", "K(цел) = 5")},
                       OverVector(5, "K, I", "",
                                  {Set("K := 1"), OverIndices("2", "5", {If("A[I] > A[K]", {Set("K := I")})})}, "K")),
               Variant({"Дана таблица A[1..8] целых чисел.", "Найдите число K её элементов, больших первого элемента."},
                       {VectorTest(8, "v8a.arr", "K(цел) = 4"), VectorTest(8, "v8b.arr", "K(цел) = 5")},
                       OverVector(8, "K, I", "",
                                  {Set("K := 0"), OverIndices("2", "8", {If("A[I] > A[1]", {Set("K := K + 1")})})},
                                  "K"))}}}};
}

}  // namespace

SampleLesson TableLesson()
{
    // The title tells the reader of the file that the tests need the folder "Arrays", where the
    // tables are written.
    return {"6_tables.prb", SamplePreface("таблицы (таблицы тестов в папке Arrays)"), {MarkFive(), MarkFour()}};
}

std::vector<SampleTable> SampleTables()
{
    // The names have to match those in the test lines exactly. A vector has one value on each
    // line, a matrix one row with commas between the values. Both v5a.arr and v8a.arr serve five
    // variants each, so changing one value can alter several expected results across both marks.
    return {{"v5a.arr", {"3", "-1", "4", "1", "-5"}},
            {"v5b.arr", {"10", "20", "30", "40", "50"}},
            {"v8a.arr", {"2", "7", "1", "8", "2", "8", "1", "8"}},
            {"v8b.arr", {"-3", "-3", "0", "5", "-1", "9", "9", "-7"}},
            {"m3a.arr", {"1,  2,  3", "4,  5,  6", "7,  8,  9"}},
            {"m3b.arr", {"1,  0,  0", "0,  1,  0", "0,  0,  1"}}};
}
