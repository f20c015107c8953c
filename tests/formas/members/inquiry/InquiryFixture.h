#pragma once
// What the member inquiry's tests share: the members fixture with a working date, the
// installation's client code, and small builders for members and the rows around them.
#include "../MembersTestSupport.h"

#include "formas/members/inquiry/asfpconaso.h"
#include "services/GlobalState.h"

#include <QApplication>

#include <QDate>

#include <algorithm>

class InquiryTest : public MembersTest {
protected:
    static inline const QDate kToday{2026, 6, 15};

    void SetUp() override {
        MembersTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        globalsForUpdate().vpbdfechahoy = kToday;
        client("");
    }
    void TearDown() override {
        client("");
        MembersTest::TearDown();
    }
    static void client(const char* code) { globalsForUpdate().velnor.pcodigocliente = QString::fromLatin1(code); }

    // The inquiry opened on a member as the menu opens it ("S", the member's id), shown.
    std::unique_ptr<asfpconaso> openFor(const QString& id, std::initializer_list<int> rights = {1, 2, 3, 4, 5}) {
        Screen s = make(QStringLiteral("asfpconaso"), rights);
        std::unique_ptr<asfpconaso> screen(s.as<asfpconaso>());
        s.widget.release();
        EXPECT_TRUE(screen->start({QStringLiteral("S"), id})) << dialogs.texts().join(u'|').toStdString();
        screen->show();
        QApplication::processEvents();
        return screen;
    }

    // The name in its three fixed pieces: surnames of 12 characters, given names of 18.
    static QString pieces(const QString& first, const QString& second, const QString& given) {
        return first.leftJustified(12, u' ') + second.leftJustified(12, u' ') + given;
    }
    // A member in condition "01" (a row of ascondasoc), with the columns given besides.
    void member(const QString& id, const QString& complete, std::vector<std::pair<QString, Value>> more = {}) {
        std::vector<std::pair<QString, Value>> values = {
            {QStringLiteral("cidasociad"), id},
            {QStringLiteral("ccedulasoc"), QStringLiteral("C-") + id},
            {QStringLiteral("cnombreaso"), pieces(complete.section(u' ', 0, 0), complete.section(u' ', 1, 1), complete.section(u' ', 2))},
            {QStringLiteral("cnombrecom"), complete},
            {QStringLiteral("ccondasoci"), QStringLiteral("01")}};
        for (auto& v : more) {
            auto same = std::find_if(values.begin(), values.end(), [&](const auto& e) { return e.first == v.first; });
            if (same != values.end()) same->second = v.second;
            else values.push_back(std::move(v));
        }
        insert(QStringLiteral("asmaestras"), values);
    }
    void condition() {
        insert(QStringLiteral("ascondasoc"), {{QStringLiteral("ccondasoci"), QStringLiteral("01")},
                                              {QStringLiteral("cnombconda"), QStringLiteral("Activo")}});
    }
    // A loan of the member with its balance; an overdue pending payroll item makes it late.
    void loan(const QString& operation, const QString& memberId, const char* balance, bool overdue = false) {
        insert(QStringLiteral("crprestamo"), {{QStringLiteral("cnumoperac"), operation},
                                              {QStringLiteral("cidasociad"), memberId},
                                              {QStringLiteral("nsaldocred"), Decimal::fromString(QString::fromLatin1(balance))},
                                              {QStringLiteral("ncuotapres"), Decimal::fromString(QStringLiteral("125.5"))}});
        if (overdue)
            insert(QStringLiteral("plenvitran"), {{QStringLiteral("cidasociad"), memberId},
                                                  {QStringLiteral("cnumoperac"), operation},
                                                  {QStringLiteral("corigdeduc"), QStringLiteral("CR")},
                                                  {QStringLiteral("cstatuspla"), QStringLiteral("P")},
                                                  {QStringLiteral("dfechacort"), kToday.addMonths(-2)}});
    }
    void guarantor(const QString& operation, const QString& memberId, const char* byDeduction = "N") {
        insert(QStringLiteral("crgarafidu"), {{QStringLiteral("cnumoperac"), operation},
                                              {QStringLiteral("cidasociad"), memberId},
                                              {QStringLiteral("cdeduccred"), QString::fromLatin1(byDeduction)}});
    }
    void creditParameter(const char* column, const char* value) {
        ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE crparametr SET %1 = ?").arg(QString::fromLatin1(column)),
                                {QString::fromLatin1(value)}))
            << conn().lastError().toStdString();
    }
    // The audit lines of an action, as "member/screen" joined by blanks.
    QString auditLines(const char* action) {
        return rows(QStringLiteral("gebitacora WHERE caccioneje = '%1'").arg(QString::fromLatin1(action)),
                    QStringLiteral("cidasociad, cformasist"), QStringLiteral("nidbitaco"));
    }
};
