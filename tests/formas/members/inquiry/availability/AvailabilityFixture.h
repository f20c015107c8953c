/*
 * Seeds a test database with credit lines, savings products, product instances and loans for one
 * member, and gives tests two ways to use them. A test can call the calculator directly through
 * calc(), handing it the member struct from ana(), or open the inquiry screen with inquiryOnAna().
 * The calculator and shown() share one DataSession, so cursors left there by name can be compared
 * as text. SetUp() must have run before any row helper, because it stores the member A1 to whom
 * the instances and loans belong.
 */
#pragma once
// Rows of the credit availability on both engines: lines with their availability
// settings, savings products with their flags and global percentage, the member's
// instances, a line's percentages and bonuses, reference lines and loans.
#include "../InquiryFixture.h"

#include "db/DataSession.h"
#include "formas/members/inquiry/availability/CreditAvailability.h"
#include "formas/members/inquiry/asfpconaso.h"
#include "formas/members/inquiry/frmbuscaasociad.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

// Amounts are built from text and not from a double, so a figure such as 2500.50 enters the
// comparison exactly.
inline Decimal dec(const char* text) { return Decimal::fromString(QString::fromLatin1(text)); }

// Helpers that need a member write A1 themselves and take no member id; a test about another
// member has to insert its own rows.
class AvailabilityTest : public InquiryTest {
protected:
    DataSession session;

    // A skip or a fatal assertion inside the base SetUp() only leaves that function, so this
    // override has to look at the result and stop by itself before it writes rows.
    void SetUp() override {
        InquiryTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Both parameters start at the values line() also gives to ccapacpago and ndispxsala, N
        // and 0, so a test that wants either one in play sets it explicitly.
        creditParameter("ccapacpago", "N");
        creditParameter("ndispxsala", "0");
        member(QStringLiteral("A1"), QStringLiteral("SOLIS VEGA ANA"), {{QStringLiteral("nsalarioas"), dec("500000")}});
    }
    // Each call returns a new calculator over the same session; results that tests read through
    // shown() therefore have to be read before another calculation replaces a cursor of the same
    // name.
    availability::CreditAvailability calc() { return availability::CreditAvailability(conn(), session, kToday); }
    // The member A1 who entered `daysAgo` days before the working date.
    availability::CreditAvailability::Member ana(int daysAgo = 100) const {
        // The 500000 repeats the nsalarioas that SetUp() stores for A1; change both together, or
        // direct calculations and the screens will start from different salaries. With the default
        // of 100, the entry date is kToday minus 100 days.
        return {QStringLiteral("A1"), dec("500000"), kToday.addDays(-daysAgo)};
    }
    // A line: global ("S") or by line ("N"), with its settings.
    void line(const char* code, const char* global, std::vector<std::pair<QString, Value>> more = {}) {
        std::vector<std::pair<QString, Value>> v = {{QStringLiteral("ccodigolin"), QString::fromLatin1(code)},
                                                    {QStringLiteral("cdetalleli"), QStringLiteral("Línea ") + QString::fromLatin1(code)},
                                                    {QStringLiteral("cdiscreglo"), QString::fromLatin1(global)},
                                                    {QStringLiteral("ccapacpago"), QStringLiteral("N")},
                                                    {QStringLiteral("ndispxsala"), dec("0")},
                                                    {QStringLiteral("cdistiempo"), QStringLiteral("N")}};
        // Entries in `more` win over the defaults by column name, so no default column reaches
        // insert() twice. For example, ccapacpago = S replaces the default N in place, while
        // nporccapag = 40 is not among the six defaults and is appended as a seventh column.
        for (auto& m : more) {
            auto same = std::find_if(v.begin(), v.end(), [&](const auto& e) { return e.first == m.first; });
            if (same != v.end()) same->second = m.second;
            else v.push_back(std::move(m));
        }
        insert(QStringLiteral("crcodlinea"), v);
    }
    // A savings product; `flags` are cdispocred, cacumcuota and cactivoaso.
    void product(const char* code, const char* global, const char* flags = "SSS") {
        // `flags` is read at positions 0, 1 and 2 without a length check, so it must hold at least
        // three characters: "SNS" stores cdispocred S, cacumcuota N and cactivoaso S.
        insert(QStringLiteral("decdeducci"), {{QStringLiteral("ccoddeducc"), QString::fromLatin1(code)},
                                              {QStringLiteral("cdesdeducc"), QStringLiteral("Ahorro ") + QString::fromLatin1(code)},
                                              {QStringLiteral("ndispgloba"), dec(global)},
                                              {QStringLiteral("cdispocred"), QString(QLatin1Char(flags[0]))},
                                              {QStringLiteral("cacumcuota"), QString(QLatin1Char(flags[1]))},
                                              {QStringLiteral("cactivoaso"), QString(QLatin1Char(flags[2]))}});
    }
    // `code` must be that of a product(), and `number` tells apart several instances of it.
    // Principal and interest are kept in separate columns because the views total them
    // differently.
    void instance(const char* code, const char* number, const char* principal, const char* interest = "0") {
        insert(QStringLiteral("dededucaso"), {{QStringLiteral("cidasociad"), QStringLiteral("A1")},
                                              {QStringLiteral("ccoddeducc"), QString::fromLatin1(code)},
                                              {QStringLiteral("cnumdeducc"), QString::fromLatin1(number)},
                                              {QStringLiteral("nmtoprinci"), dec(principal)},
                                              {QStringLiteral("nmtointere"), dec(interest)}});
    }
    void percent(const char* lineCode, const char* productCode, const char* percentage) {
        insert(QStringLiteral("crdispxlin"), {{QStringLiteral("ccodigolin"), QString::fromLatin1(lineCode)},
                                              {QStringLiteral("cproductos"), QString::fromLatin1(productCode)},
                                              {QStringLiteral("npordispon"), dec(percentage)}});
    }
    void bonus(const char* lineCode, const char* consecutive, int from, int to, const char* points) {
        insert(QStringLiteral("crtiemincr"), {{QStringLiteral("ccodigolin"), QString::fromLatin1(lineCode)},
                                              {QStringLiteral("cconsecuti"), QString::fromLatin1(consecutive)},
                                              {QStringLiteral("nperiomini"), from},
                                              {QStringLiteral("nperiomaxi"), to},
                                              {QStringLiteral("nporcincre"), dec(points)}});
    }
    // `line` draws on the availability of `reference`.
    void reference(const char* line, const char* referenceLine) {
        // The arguments run opposite to the columns: reference("L1", "G1") stores G1 in ccodigolin
        // and L1 in ccodlinref. Here the parameter `line` also hides the member function of that
        // name.
        insert(QStringLiteral("crrefexlin"), {{QStringLiteral("ccodigolin"), QString::fromLatin1(referenceLine)},
                                              {QStringLiteral("ccodlinref"), QString::fromLatin1(line)}});
    }
    void credit(const char* operation, const char* lineCode, const char* balance, const char* instalment = "0") {
        insert(QStringLiteral("crprestamo"), {{QStringLiteral("cnumoperac"), QString::fromLatin1(operation)},
                                              {QStringLiteral("cidasociad"), QStringLiteral("A1")},
                                              {QStringLiteral("ccodigolin"), QString::fromLatin1(lineCode)},
                                              {QStringLiteral("nsaldocred"), dec(balance)},
                                              {QStringLiteral("ncuotapres"), dec(instalment)}});
    }
    // The inquiry from the menu with A1 found by typing in the search.
    std::unique_ptr<asfpconaso> inquiryOnAna() {
        condition();
        Screen s = make(QStringLiteral("asfpconaso"));
        std::unique_ptr<asfpconaso> screen(s.as<asfpconaso>());
        // The returned unique_ptr now owns the screen, so the holder has to let go of it;
        // otherwise both would delete the same widget when `s` leaves scope.
        s.widget.release();
        EXPECT_TRUE(screen->start({}));
        screen->show();
        QWidget* search = screen->searchForm();
        // Keyboard focus only takes effect in the active window, so the search form is activated
        // and waited for before its box is given the focus.
        QApplication::setActiveWindow(search);
        EXPECT_TRUE(QTest::qWaitForWindowActive(search));
        auto* box = search->findChild<QLineEdit*>(QStringLiteral("txtbuscar"));
        box->setFocus();
        // SOLIS is the start of the name SetUp() stores for A1. Whether the search found her is
        // not checked here; callers assert that the returned screen is visible.
        QTest::keyClicks(box, QStringLiteral("SOLIS"));
        QTest::keyClick(box, Qt::Key_Return);
        return screen;
    }
    // A cursor's rows as "a/b/c" joined by blanks, amounts with two decimals.
    std::string shown(const QString& name) {
        // An empty cursor gives an empty string. Blanks inside a text cell look the same as the
        // blank between rows, which matters when writing an expected value.
        const Cursor& c = session.cursor(name);
        QStringList out;
        for (int r = 0; r < c.rowCount(); ++r) {
            QStringList cells;
            for (int k = 0; k < c.columnCount(); ++k) {
                // Numbers pass through Decimal with a fixed two decimals, so 800 reads "800.00"
                // whatever scale the engine returns, and trimming removes the padding of
                // fixed-width text columns.
                const Value v = c.value(r, k);
                cells << (v.isNumeric() ? v.toDecimal().toString(2) : v.toString().trimmed());
            }
            out << cells.join(u'/');
        }
        return out.join(u' ').toStdString();
    }
};
