#include "trainer/tools/flowtask.h"

#include <QCoreApplication>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    return RunFlowtask(QCoreApplication::arguments().mid(1), out, err);
}
