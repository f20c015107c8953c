// The spreadsheets (.xlsx, .fods) and the mail-merge data file against every way a file can
// fail to take the earlier one's place: the earlier file stays, nothing is left beside it
// and the refusal names the file and the cause before the library's text.
#include "office/FlatOdsSheet.h"
#include "office/MailMergeData.h"
#include "office/XlsxWorkbook.h"
#include "support/FileFailures.h"

#include <gtest/gtest.h>

#include <iostream>

namespace {

constexpr int kRows = 300;   // well past the size limit of the cases, in every format

bool writeXlsx(const QString& path, QString* why) {
    office::XlsxWorkbook book(path);
    book.addSheet(QStringLiteral("Datos"));
    for (int r = 1; r <= kRows; ++r) {
        book.writeText(r, 1, QStringLiteral("Asociado %1 con un nombre largo").arg(r));
        book.writeNumber(r, 2, Decimal(r * 7));
    }
    return book.close(why);
}

bool writeFods(const QString& path, QString* why) {
    office::FlatOdsSheet sheet(QStringLiteral("Datos"));
    for (int r = 1; r <= kRows; ++r) sheet.writeText(r, 1, QStringLiteral("Asociado %1 con un nombre largo").arg(r));
    return sheet.save(path, why);
}

bool writeMailMerge(const QString& path, QString* why) {
    MailMergeData data({QStringLiteral("cidasociad"), QStringLiteral("cnombreaso")});
    for (int r = 1; r <= kRows; ++r) data.addRow({QString::number(r), QStringLiteral("Asociado %1 con un nombre largo").arg(r)});
    return data.write(path, why);
}

using filefailures::Output;

const Output kOutputs[] = {
    {"a workbook", ".xlsx", writeXlsx},
    {"a flat OpenDocument sheet", ".fods", writeFods},
    {"a mail-merge data file", ".txt", writeMailMerge},
};

TEST(OutputFiles, NoFailureTouchesTheEarlierFile) {
    filefailures::expectEveryCaseHeld(kOutputs);
}

TEST(OutputFiles, AWholeFileTakesThePlace) {
    filefailures::expectEachReplaces(kOutputs);
}

// A workbook abandoned before close() (a process that stopped half way) replaces nothing.
TEST(OutputFiles, AnUnclosedWorkbookLeavesTheEarlierFile) {
    filefailures::Place place(".xlsx");
    {
        office::XlsxWorkbook book(place.earlier());
        book.addSheet();
        book.writeText(1, 1, QStringLiteral("a medias"));
    }
    EXPECT_EQ(place.untouched().toStdString(), "");
}

}  // namespace
