// The report's PDF and the character printer's file, against every way a file can fail
// to take the earlier one's place: the earlier file stays, nothing is left beside it and
// the refusal names the file and the cause.
#include "ReportTestSupport.h"

#include "clases/print/cDOSPrint.h"
#include "reports/ReportEngine.h"
#include "support/FileFailures.h"

#include <gtest/gtest.h>

#include <QFile>
#include <iostream>

using namespace reporttest;

namespace {

// Enough rows for a PDF well past the size limit of the cases.
Cursor manyRows() {
    Cursor c({"grupo", "codigo", "descripcion", "fecha", "monto"});
    for (int i = 0; i < 200; ++i)
        c.append({QStringLiteral("G%1").arg(i / 40), QStringLiteral("C%1").arg(i, 4, 10, QLatin1Char('0')),
                  QStringLiteral("Movimiento de prueba número %1").arg(i), QDate(2026, 3, 1 + i % 28), Decimal(i)});
    c.first();
    return c;
}

bool writePdf(const QString& path, QString* why) {
    static const Cursor rows = manyRows();
    return renderToPdf("listado", rows, {{"titulo", "LISTADO"}, {"vpbdfechahoy", QDate(2026, 3, 31)}}, path, why);
}

bool writeCharacterFile(const QString& path, QString* why) {
    cDOSPrint job;
    for (int i = 0; i < 200; ++i) job.writeln(QStringLiteral("Cheque %1 por la suma de mil colones exactos").arg(i));
    const bool ok = job.printtofile(path);
    if (!ok && why) *why = job.lastError();
    return ok;
}

using filefailures::Output;

const Output kOutputs[] = {
    {"a report's PDF", ".pdf", writePdf},
    {"a character printer's file", ".txt", writeCharacterFile},
};

TEST(ReportFiles, NoFailureTouchesTheEarlierFile) {
    // The fonts are found once here, not first in a child.
    ASSERT_TRUE(filefailures::replaces(".pdf", writePdf).isEmpty());
    filefailures::expectEveryCaseHeld(kOutputs);
}

TEST(ReportFiles, AWholeFileTakesThePlace) {
    filefailures::expectEachReplaces(kOutputs);
}

// The refusal the report screens showed ("No se pudo iniciar la impresión del reporte",
// nothing more) now names the file and the cause, and the file stays.
TEST(ReportFiles, AReadOnlyEarlierPdfIsRefusedByNameAndKept) {
    filefailures::Place place(".pdf");
    place.handToTheClerk();
    ::chmod(QFile::encodeName(place.earlier()).constData(), 0444);
    const QString why = filefailures::asClerk([&] {
        QString why;
        return writePdf(place.earlier(), &why) ? QStringLiteral("written") : why;
    });
    EXPECT_TRUE(why.startsWith(QStringLiteral("No se pudo guardar el archivo %1: el archivo es de solo lectura.\n")
                                   .arg(place.earlier())))
        << why.toStdString();
    ::chmod(QFile::encodeName(place.earlier()).constData(), 0644);
    EXPECT_EQ(place.untouched().toStdString(), "");
}

}  // namespace
