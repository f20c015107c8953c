#pragma once
// A small set of members for the member listing: four members of two employers (one of
// them an employer code without its row), payroll types 01 to 05, birth dates around the
// ages 29 to 41 and one without, salaries near the bounds, bank accounts (two, none), a
// history copy at two closing dates, and the catalogues the boxes show.
#include "../MembersTestSupport.h"

#include "formas/members/listings/MemberListingQuery.h"
#include "core/Decimal.h"

#include <QDate>
#include <QDateTime>

class MemberListingTest : public MembersTest {
protected:
    // The working and load date of every run.
    static QDate today() { return QDate(2024, 6, 15); }
    static QDateTime at(int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(0, 0)); }

    void SetUp() override {
        MembersTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        insert("asinttrab", {{"cinstasoc", "E1"}, {"cnombinsti", "Empresa Uno"}});
        insert("asinttrab", {{"cinstasoc", "E2"}, {"cnombinsti", "Empresa Dos"}});
        for (const char* t : {"01", "02", "03", "04", "05"})
            insert("astipoplan", {{"ctipoplani", t}, {"cnombtipop", QStringLiteral("Planilla %1").arg(t)}});
        insert("asctasbanc", {{"cidasociad", "A1"}, {"cctabancas", "CR-0001"}, {"ccodbanca", "01"}});
        insert("asctasbanc", {{"cidasociad", "A1"}, {"cctabancas", "CR-0002"}, {"ccodbanca", "02"}});
        insert("asctasbanc", {{"cidasociad", "B2"}, {"cctabancas", "CR-0003"}, {"ccodbanca", "01"}});
        // id, name, employer, payroll type, birth, gross salary, entry
        member("A1", "Ana Mora", "E1", "01", at(1994, 6, 15), Decimal::fromString(u"1000.40"), at(2020, 3, 1));   // 30 today
        member("B2", "Bruno Solis", "E2", "03", at(1983, 6, 16), Decimal::fromString(u"2000.60"), at(2021, 3, 1)); // 40 until tomorrow
        member("C3", "Carla Vega", "E9", "05", at(1983, 6, 15), Decimal::fromString(u"999.99"), QDateTime());     // 41 today
        member("D4", "Diego Rojas", "E1", "02", QDateTime(), Decimal::fromString(u"2000.61"), at(2024, 6, 15));   // no birth date
    }

    void member(const char* id, const char* name, const char* employer, const char* payroll, const QDateTime& birth,
                const Decimal& salary, const QDateTime& entry) {
        insert("asmaestras", {{"cidasociad", id}, {"cnombreaso", name}, {"cnombrecom", name}, {"cinstuasoc", employer},
                              {"ctipoplani", payroll}, {"dfechanaci", birth}, {"nsalarioas", salary}, {"dfechainga", entry},
                              {"ccedulasoc", QStringLiteral("1-%1").arg(id)}});
    }

    members::listing::ListingContext context(const QString& client = {}) const {
        members::listing::ListingContext ctx;
        ctx.installation = Installation::fixed(client);
        ctx.loadDate = ctx.workingDate = today();
        ctx.user = QStringLiteral("ANA");
        return ctx;
    }

    // The ids the run lists, in its order, joined by blanks.
    static QString ids(const members::listing::ListingResult& r) { return r.members.join(u' '); }
};
