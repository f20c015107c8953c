#pragma once
// The chart of the bank-document fixture under the mask "9-999-99" in the local currency
// 001, with ranges for the rates (1-101-01 "A", 5-501-01 "P", 5-501-02 "G") and one
// account in dollars (5-501-03), a session for CurDetAsie and its distribution sets, and
// the recorded message boxes.
#include "formas/banks/documents/BankDocumentFixture.h"
#include "ScriptedDialogs.h"

#include "db/DataSession.h"
#include "formas/banks/lines/BankDocumentLines.h"

class LinesTest : public BankDocumentTest {
protected:
    void SetUp() override {
        BankDocumentTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        for (const char* sql : {"UPDATE coparametr SET cmascaraco = '9-999-99', cmonelocal = '001'",
                                "UPDATE cocatalogo SET ccodmoneda = '001'",
                                "UPDATE cocatalogo SET crangocont = 'A01' WHERE ccuentacon = '1-101-01'",
                                "UPDATE cocatalogo SET crangocont = 'P01' WHERE ccuentacon = '5-501-01'",
                                "UPDATE cocatalogo SET crangocont = 'G02' WHERE ccuentacon = '5-501-02'",
                                "UPDATE cocatalogo SET ccodmoneda = '002' WHERE ccuentacon = '5-501-03'"})
            ASSERT_TRUE(conn().exec(QString::fromLatin1(sql))) << sql << ": " << conn().lastError().toStdString();
    }
    static Decimal dec(const char* s) { return Decimal::fromString(QString::fromLatin1(s)); }
    Cursor& rows() { return session.cursor(QStringLiteral("CurDetAsie")); }
    QString text(int row, const char* f) { return rows().value(row, QString::fromLatin1(f)).toString(); }
    Decimal at(int row, const char* f) { return rows().value(row, QString::fromLatin1(f)).toDecimal(); }

    ScriptedDialogs dialogs;
    DialogsInstaller installed{dialogs};
    DataSession session;
    Cursor centres{{QStringLiteral("ccodcentro"), QStringLiteral("cdescentro")}};
};
