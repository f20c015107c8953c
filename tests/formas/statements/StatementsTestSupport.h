#pragma once
// What the tests of the statement area share: a database per engine with a user signed
// in, scripted dialogs, a scratch error log and rows written by column.
#include "ScriptedDialogs.h"
#include "TestDb.h"

#include "db/Value.h"
#include "services/ErrorLog.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <utility>
#include <vector>

class StatementsTest : public DbTest {
protected:
    ScriptedDialogs dialogs;
    DialogsInstaller installed{dialogs};
    QTemporaryDir logFolder;

    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        signIn(QStringLiteral("ANA"));
        errorlog::setPath(logFolder.filePath(QStringLiteral("errores.log")));
    }
    void TearDown() override {
        errorlog::setPath({});
        DbTest::TearDown();
    }

    using Columns = std::vector<std::pair<QString, Value>>;
    void insert(const QString& table, const Columns& values) {
        QStringList columns, marks;
        Params params;
        for (const auto& [c, v] : values) {
            columns << c;
            marks << QStringLiteral("?");
            params.push_back(v);
        }
        ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                    .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                                params))
            << conn().lastError().toStdString();
    }
    // The catalogues every statement header joins: employer E1, condition C1, department
    // 01, division V1 and payroll type Q1 (with its days a year when given).
    void headerCatalogues(int daysAYear = 0) {
        insert(QStringLiteral("asinttrab"), {{QStringLiteral("cinstasoc"), QStringLiteral("E1")}, {QStringLiteral("cnombinsti"), QStringLiteral("Ministerio")}});
        insert(QStringLiteral("ascondasoc"), {{QStringLiteral("ccondasoci"), QStringLiteral("C1")}, {QStringLiteral("cnombconda"), QStringLiteral("Normal")}});
        insert(QStringLiteral("asdepartam"), {{QStringLiteral("cinstdepto"), QStringLiteral("01")}, {QStringLiteral("cnombdepto"), QStringLiteral("Zona")}});
        insert(QStringLiteral("asdivision"), {{QStringLiteral("cidivision"), QStringLiteral("V1")}, {QStringLiteral("cnombdivis"), QStringLiteral("Central")}});
        Columns plan{{QStringLiteral("ctipoplani"), QStringLiteral("Q1")}, {QStringLiteral("cnombtipop"), QStringLiteral("Quincenal")}};
        if (daysAYear > 0) plan.emplace_back(QStringLiteral("ndiasxano"), daysAYear);
        insert(QStringLiteral("astipoplan"), plan);
    }
    QString logText() const {
        QFile f(errorlog::path());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
};
