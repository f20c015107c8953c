/*
 * Sets up a member ready for settlement and runs the member load on him with no screen. SetUp
 * fills the tables and the shared context; the helpers add members, products and instances; a
 * loader is then built over that context and validates an id. Questions and messages go to script
 * lists and recording lists instead of dialogs. A test therefore arranges rows first, loads next,
 * and then reads the outcome, the context and the recorded texts. Changes made to the parameters
 * table after SetUp need reloadParameters() before the context shows them.
 */
#pragma once
// A resigned member "100" ready for liquidation: payroll type 01 of 30 days, labour
// condition 01 without custody, employer I1 with account 2100, the local currency CRC,
// the liquidation account 2200 in the chart, and the products 0001 (pays its interest),
// 0002 (its interest goes to income) and 0020 (a custody destination when one is set).
// Refusals and notices are collected as "title|text"; questions answer from a script.
#include "LiquidationFixture.h"

#include "formas/members/liquidation/load/LiquidationMemberLoad.h"

class MemberLoadTest : public LiquidationTest {
protected:
    // Shared by SetUp, the loader and the assertions. It outlives each loader, so a second load in
    // the same test starts from what the first one left here.
    members::liquidation::LiquidationContext ctx;
    QStringList shown;               // "title|text" of every refusal, and the notices as "|text"
    // Filled by refusals only. A notice adds to shown but not here, so the two lists match by
    // position only while no notice has been given.
    QList<Dialogs::Icon> icons;
    QStringList asked;               // the Yes/No questions
    QList<bool> answers;             // their answers, in turn (No when none is left)
    QList<std::optional<QString>> typed;   // the texts typed, in turn (cancelled when none is left)
    QStringList prompts;             // "title|prompt|proposed" of every typed answer asked
    QDate today{2026, 12, 30};

    void SetUp() override {
        LiquidationTest::SetUp();
        // A skip or fatal failure in the base SetUp does not stop this function by itself; without
        // the return the inserts below would still run.
        if (IsSkipped() || HasFatalFailure()) return;
        insert(QStringLiteral("astipoplan"), {{"ctipoplani", "01"}, {"cnombtipop", "Mensual"}, {"nnumerdias", 30}});
        insert(QStringLiteral("ascondlabo"), {{"ccondlabor", "01"}, {"cnombcondl", "Renuncia"}, {"ccustofirme", "N"},
                                              {"cperdesliq", "CNPT"}, {"ccuenconta", "2300"}});
        insert(QStringLiteral("asinttrab"), {{"cinstasoc", "I1"}, {"cnombinsti", "Empresa Uno"}, {"ccuentacon", "2100"}});
        insert(QStringLiteral("cocatalogo"), {{"ccuentacon", "2200"}, {"cdescripci", "Liquidaciones"}, {"ccodmoneda", "CRC"}});
        member("100", "R", "Ana Mora Solis");
        product("0001", "Ahorro", "N");
        product("0002", "Aporte", "S");
        product("0020", "Custodia", "N");
        ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE asparamete SET ccuentaliq = '2200', cconcepliq = 'LQ', cmoviliqui = 'R001',"
                                               " ctipasient = 'LIQ', cconsliqui = '41', cprosalsob = '0001', caplantran = 'S',"
                                               " caplfecren = 'S', cmovicusor = 'R001', cmovicusde = 'D001'")));
        // The UPDATE that follows would change nothing in an empty table, so a row is made sure of
        // first.
        if (conn().scalar(QStringLiteral("SELECT COUNT(*) FROM crparametr")).toInt() == 0) {
            ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO crparametr (cfechaflex) VALUES ('S')")));
        }
        ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE crparametr SET cfechaflex = 'S', cgenerarpr = 'S'")));
        reloadParameters();
        ctx.values.vpbc_cmonelocal = QStringLiteral("CRC");
    }
    // Statements separated by ";", each run alone.
    void execAll(const char* sql) {
        // The split knows nothing of SQL quoting, so a value holding ";" would be cut in two. A
        // failed assertion leaves only this helper; the calling test goes on.
        for (const QString& one : QString::fromUtf8(sql).split(u';', Qt::SkipEmptyParts))
            ASSERT_TRUE(conn().exec(one.trimmed())) << one.toStdString();
    }
    void reloadParameters() { ASSERT_TRUE(conn().exec(QStringLiteral("SELECT * FROM asparamete"), {}, &ctx.cur_paramsocios)); }

    // Payroll type 01 and employer I1 are fixed here, so the member relies on the rows SetUp
    // inserted. An empty status gives a member who has not resigned.
    void member(const char* id, const char* status, const char* name, const char* condition = "01") {
        insert(QStringLiteral("asmaestras"), {{"cidasociad", id}, {"cestasocio", status}, {"cnombrecom", name},
                                              {"ctipoplani", "01"}, {"ccondlabor", condition}, {"cinstuasoc", "I1"}});
    }
    // With "S" in interestToIncome the load lists the product's interest as zero: 30 on product
    // 0002 becomes 0.00.
    void product(const char* code, const char* name, const char* interestToIncome, int priority = 1, const char* currency = "CRC") {
        insert(QStringLiteral("decdeducci"), {{"ccoddeducc", code}, {"cdesdeducc", name}, {"cprioridad", QString::number(priority)},
                                              {"ccodmoneda", currency}, {"cnoliqinte", interestToIncome}});
    }
    // The payment number is stored as "0009" so that a load, which lists the next one, must show
    // "0010" with its zeros kept.
    void instance(const char* member, const char* code, const char* number, int principal, int interest = 0) {
        insert(QStringLiteral("dededucaso"), {{"cidasociad", member}, {"ccoddeducc", code}, {"cnumdeducc", number},
                                              {"nmtoprinci", principal}, {"nmtointere", interest}, {"cnumepagos", "0009"}});
    }

    // The callbacks capture the fixture itself, so the returned object must not be used after the
    // test ends.
    members::liquidation::LiquidationQuestions questions() {
        members::liquidation::LiquidationQuestions q;
        q.refuse = [this](const QString& t, const QString& title, Dialogs::Icon icon) {
            shown << title + u'|' + t;
            icons << icon;
        };
        q.notice = [this](const QString& t) { shown << u'|' + t; };
        q.confirm = [this](const QString& t, const QString&) {
            asked << t;
            return answers.isEmpty() ? false : answers.takeFirst();
        };
        // A copy of the same callback: both kinds of question draw from the one answers list and
        // are recorded together in asked, in the order they come.
        q.confirmDefaultNo = q.confirm;
        q.askText = [this](const QString& prompt, const QString& title, const QString& proposed) {
            prompts << title + u'|' + prompt + u'|' + proposed;
            // The empty optional is spelled out because both branches must have one type. It means
            // cancelled, which differs from an accepted empty text.
            return typed.isEmpty() ? std::optional<QString>() : typed.takeFirst();
        };
        return q;
    }
    // The connection is a parameter so that a test can pass a ForwardingConnection and make chosen
    // statements fail. Client, columns and procedures describe the installation the load believes
    // it runs on; they create nothing in the database.
    members::liquidation::LiquidationMemberLoad loader(Connection& c, const char* client = "", const QStringList& columns = {},
                                                       const QStringList& procedures = {}) {
        return members::liquidation::LiquidationMemberLoad(c, ctx, questions(),
                                                           Installation::fixed(QString::fromLatin1(client), columns, procedures),
                                                           today, QStringLiteral(" Asociado "), QStringLiteral("ANA"));
    }
    members::liquidation::MemberLoadOutcome load(const char* id, const char* client = "", const QStringList& columns = {}) {
        return loader(conn(), client, columns).validate(QString::fromLatin1(id));
    }
    // The product list as "code-instance:principal/interest/mark/custody" lines, every row.
    QStringList listed() const {
        // Takes hidden rows too, unlike visibleCodes(). Product 0001, instance 001, with 1000
        // principal, 50 interest, mark 0 and no custody gives "0001-001:1000.00/50.00/0/"; the
        // closing slash is the empty custody.
        QStringList out;
        for (const auto& p : ctx.curdededucaso01.allRows())
            out << QStringLiteral("%1-%2:%3/%4/%5/%6")
                       .arg(p.ccoddeducc, p.cnumdeducc, p.nmtoprinci.toString(), p.nmtointere.toString())
                       .arg(p.naplica)
                       .arg(p.ccustodia);
        return out;
    }
    QStringList visibleCodes() const {
        QStringList out;
        for (const auto& p : ctx.curdededucaso01.visibleRows()) out << p.ccoddeducc + u'-' + p.cnumdeducc;
        return out;
    }
};
