// A member's products defpdedaso2: a new instance entered with the keyboard by a new
// user, its number (after a deletion too) and its opening movement in one transaction,
// the checks on leaving a box and at the save as tables, a change that writes the
// description alone, the delete refused while movements exist, and the look-ups.
#include "DbPrinters.h"
#include "Keys.h"
#include "formas/savings/MemberProductsFixture.h"
#include "Screenshots.h"

#include "clases/controls/cmbingrsql.h"
#include "clases/controls/optiongroupqx.h"
#include "clases/controls/txtcuecont.h"
#include "clases/controls/txtdetalle.h"
#include "clases/controls/txtfechas.h"
#include "clases/controls/txttexcarc.h"
#include "clases/forms/FieldValid.h"
#include "clases/grid/CursorGrid.h"
#include "clases/maintenance/cmgmantenimie.h"
#include "clases/search/CommandGroup.h"
#include "clases/search/frmbuscuen.h"
#include "formas/savings/member/defpdedaso2.h"

#include <QPushButton>
#include <QSpinBox>

namespace si = savings::instances;

// The save's checks in their order, as a table: the first that fails answers.
TEST(MemberProductRules, SaveChecksInOrder) {
    // The rules are tested without a database or a screen: the working date is part of the input,
    // so the result does not depend on the day the test runs.
    const QDate today(2024, 6, 3);
    // Builds an input that the save accepts: a quota of 5000 between 1000 and 100000, for twelve
    // months from the working date. Each case spoils this one, so its refusal can only come from
    // what the case changed.
    auto valid = [&] {
        si::SaveInput in;
        in.working = today;
        in.start = today;
        in.description = "Ahorro";
        in.kind = si::QuotaKind::Quota;
        in.quota = Decimal(5000);
        in.minimum = Decimal(1000);
        in.maximum = Decimal(100000);
        in.term = si::TermKind::Term;
        in.months = 12;
        return in;
    };
    const QString validation = "Mensaje de Validación", error = "Mensaje de Error";
    // One rule of the save: change alters the valid input, and the other fields are the refusal
    // expected, focus being the name of the box to go to. Empty texts mean that the save is
    // accepted.
    struct Case { const char* what; std::function<void(si::SaveInput&)> change; QString message; QString title; QString focus; };
    // The case with two faults shows that the start date is checked before the description. Bounds
    // apply to the quota or the percentage, whichever kind is chosen, and a bound of 0 means no
    // bound: a quota of 1 passes with both at zero. The amount of the other kind is ignored, as is
    // an account that was not asked for. When an instance is modified, only its description is
    // checked.
    const Case cases[] = {
        {"valid", [](si::SaveInput&) {}, "", "", ""},
        {"no start", [](si::SaveInput& in) { in.start = {}; },
         "La fecha de inicio de la deducción debe ser mayor o igual a la fecha actual", validation, "TxtFecinic"},
        {"start yesterday, no description", [&](si::SaveInput& in) { in.start = today.addDays(-1); in.description = ""; },
         "La fecha de inicio de la deducción debe ser mayor o igual a la fecha actual", validation, "TxtFecinic"},
        {"no description", [](si::SaveInput& in) { in.description = "  "; }, "Debe ingresar la descripción de la deducción",
         validation, "TxtDescrip"},
        {"quota 0", [](si::SaveInput& in) { in.quota = Decimal(); }, "Debe ingresar el monto de la Cuota", validation,
         "TxtMontCuo"},
        {"quota below", [](si::SaveInput& in) { in.quota = Decimal(999); },
         "Monto ingresado inválido - Menor al monto permitido", error, "TxtMontCuo"},
        {"quota above", [](si::SaveInput& in) { in.quota = Decimal(100001); },
         "Monto ingresado inválido - Sobrepasa el monto permitido", error, "TxtMontCuo"},
        {"no bounds", [](si::SaveInput& in) { in.quota = Decimal(1); in.minimum = in.maximum = Decimal(); }, "", "", ""},
        {"percentage 0", [](si::SaveInput& in) { in.kind = si::QuotaKind::Percent; in.quota = Decimal(5000); },
         "Debe ingresar el porcentaje a deducir", validation, "TxtPorcent"},
        {"percentage below", [](si::SaveInput& in) { in.kind = si::QuotaKind::Percent; in.percent = Decimal(1); in.minimum = Decimal(2); },
         "Monto ingresado inválido - Menor al monto permitido", error, "TxtPorcent"},
        {"percentage above", [](si::SaveInput& in) { in.kind = si::QuotaKind::Percent; in.percent = Decimal(200000); },
         "Monto ingresado inválido - Sobrepasa el monto permitido", error, "TxtPorcent"},
        {"term 0", [](si::SaveInput& in) { in.months = 0; }, "El plazo de la deducción debe ser mayor o igual a uno",
         validation, "SpNPlazDed"},
        {"period without end", [](si::SaveInput& in) { in.term = si::TermKind::Period; },
         "Debe ingresar la fecha final de la deducción", validation, "TxtFecFina"},
        {"period ending at its start", [&](si::SaveInput& in) { in.term = si::TermKind::Period; in.end = today; },
         "La fecha final de la deducción debe ser mayor al periodo inicial", validation, "TxtFecFina"},
        {"period", [&](si::SaveInput& in) { in.term = si::TermKind::Period; in.end = today.addDays(1); }, "", "", ""},
        {"no term", [](si::SaveInput& in) { in.term = si::TermKind::None; in.months = 0; }, "", "", ""},
        {"own principal account missing", [](si::SaveInput& in) { in.ownAccounts = true; in.interestPosting = true; },
         "Cuenta Contable del principal no existe", validation, "TxtCueCont"},
        {"own interest account missing", [](si::SaveInput& in) { in.ownAccounts = true; in.principalPosting = true; },
         "Cuenta Contable de Intereses no existe", validation, "TxtCueInte"},
        {"accounts not asked for", [](si::SaveInput& in) { in.ownAccounts = false; }, "", "", ""},
        {"modify without description", [](si::SaveInput& in) { in.isNew = false; in.description = ""; in.quota = Decimal(); },
         "Debe ingresar la descripción de la deducción", validation, "TxtDescrip"},
        {"modify looks at nothing else", [](si::SaveInput& in) { in.isNew = false; in.quota = Decimal(); in.start = {}; }, "",
         "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts from a new valid input, so no change carries over into the next one.
        si::SaveInput in = valid();
        c.change(in);
        const si::Refusal r = si::firstSaveRefusal(in);
        EXPECT_EQ(r.message, c.message);
        EXPECT_EQ(r.title, c.title);
        EXPECT_EQ(r.focus, c.focus);
    }
}

// An amount left in its box, the number of a new instance, and what an instance shows.
TEST(MemberProductRules, AmountsNumbersAndKinds) {
    // An amount out of bounds is replaced and not just reported: negative becomes 0, below the
    // minimum becomes the minimum, above the maximum becomes the maximum. In the second row the
    // maximum is 0, which sets no limit, so 5 is raised to 10 and not cut back to 0.
    const struct { const char* value; const char* min; const char* max; const char* after; QString message; } amounts[] = {
        {"-1", "0", "0", "0", "Monto ingresado inválido - Monto debe ser mayo a cero"},
        {"5", "10", "0", "10", "Monto ingresado inválido - Menor al monto permitido"},
        {"50", "10", "40", "40", "Monto ingresado inválido - Sobrepasa el monto permitido"},
        {"30", "10", "40", "30", ""},
        {"0", "0", "0", "0", ""},
    };
    for (const auto& a : amounts) {
        SCOPED_TRACE(a.value);
        const auto c = si::checkAmount(Decimal::fromString(QString::fromLatin1(a.value)), Decimal::fromString(QString::fromLatin1(a.min)),
                                       Decimal::fromString(QString::fromLatin1(a.max)));
        EXPECT_EQ(c.value, Decimal::fromString(QString::fromLatin1(a.after)));
        EXPECT_EQ(c.message, a.message);
    }
    // The next number follows the highest one stored, not how many there are, so 001 and 003 give
    // 004. Numbers have three digits; after 999 none is left and the answer is empty.
    const struct { QStringList stored; QString next; } numbers[] = {
        {{}, "001"}, {{"001", "002"}, "003"}, {{"001", "003"}, "004"}, {{"003"}, "004"}, {{"998"}, "999"}, {{"999"}, ""},
    };
    for (const auto& n : numbers) EXPECT_EQ(si::nextNumber(n.stored), n.next) << n.stored.join(',').toStdString();
    // The kind is worked out from the stored amounts: a percentage other than zero shows the
    // instance as a percentage, and zero shows it as a quota.
    EXPECT_EQ(si::shownQuotaKind(Decimal(2)), si::QuotaKind::Percent);
    EXPECT_EQ(si::shownQuotaKind(Decimal()), si::QuotaKind::Quota);
    EXPECT_EQ(si::shownTermKind(QDate(2025, 1, 1), 12), si::TermKind::Period) << "an end date wins over months";
    EXPECT_EQ(si::shownTermKind({}, 12), si::TermKind::Term);
    EXPECT_EQ(si::shownTermKind({}, 0), si::TermKind::None);
}

namespace {

using G = MaintenanceGroup;

// Runs the defpdedaso2 screen against a real database. SetUp stores five products, each set up for
// a different rule, along with three members and a small chart of accounts. Tests then work the
// screen with keys, or by code through fillNew and runButton, and compare the stored rows as well
// as the boxes and dialogs.
class DefpdedasoTest : public MemberProductsTest {
protected:
    void SetUp() override {
        MemberProductsTest::SetUp();
        // Without a working base set-up the statements below have no database to run on.
        if (IsSkipped() || HasFatalFailure()) return;
        useOption("0409001", "defpdedaso2", "Deducciones del Asociado");
        // Stored as the member record keeps it: surnames and given names in fixed parts.
        addMember("1-001", "MORA        VARGAS      ANA");
        // This member has condition "02", which product 0003 asks for, so the two together test
        // the offer by condition.
        addMember("2-002", "SOTO LUIS", "02");
        addMember("3-003", "SIN PRODUCTOS");
        // The five products below share this list, so their values must keep this order; a column
        // added here needs a value in each of them.
        const QString columns = "cutilcuota, cutilporce, nmtocuotas, nmtoporcen, nmtominimo, nmtomaximo, cutilplazo,"
                                " nplazomaxi, cactctacon, cnombalias, cactivoaso, cmanestatu, cstatusaso";
        // The quota product: default 5000, bounds 1000 and 100000, and a term. The checks on
        // leaving the quota box are tested against these bounds.
        addProduct("0001", "Ahorro voluntario", columns,
                   {"S", "N", Decimal(5000), Decimal(), Decimal(1000), Decimal(100000), "S", qint64(60), "N", "VOLUNT", "S", "N", ""});
        // The percentage product: default 2.5, no minimum, a maximum of 10 and no term.
        addProduct("0002", "Aporte obrero", columns,
                   {"N", "S", Decimal(), Decimal::fromString(u"2.5"), Decimal(), Decimal(10), "N", qint64(0), "N", "APORTE", "S", "N", ""});
        // Held back for members with condition "02"; other members must not be offered it.
        addProduct("0003", "Solo pensionados", columns,
                   {"S", "N", Decimal(100), Decimal(), Decimal(), Decimal(), "N", qint64(0), "N", "", "S", "S", "02"});
        // Inactive, so it must be missing both from the list and from the product look-up.
        addProduct("0004", "Inactivo", columns,
                   {"S", "N", Decimal(100), Decimal(), Decimal(), Decimal(), "N", qint64(0), "N", "", "N", "N", ""});
        // Asks for accounts of its own, which unlocks the account boxes and makes both accounts
        // required at the save.
        addProduct("0005", "Con cuentas", columns,
                   {"S", "N", Decimal(100), Decimal(), Decimal(), Decimal(), "N", qint64(0), "S", "", "S", "N", ""});
        // Two posting accounts and one header, marked by 'S' and 'N'. The header's last part is
        // filled with blanks to the length of the mask.
        exec("INSERT INTO cocatalogo (ccuentacon, cdescripci, cauxiliarc) VALUES ('1-101-01-01', 'AHORROS', 'S'),"
             " ('2-101-01-01', 'INTERESES', 'S'), ('1-101-01-  ', 'TITULO', 'N')");
    }
    std::unique_ptr<defpdedaso2> open() { return openScreen<defpdedaso2>(); }
    // The last argument works as a switch and its text is not stored: when it is not empty, the
    // row also gets a percentage of 3, an end date and twelve months, so that both kinds of term
    // are present at once.
    void addInstance(const char* member, const char* product, const char* number, const char* extra = "") {
        exec(QStringLiteral("INSERT INTO dededucaso (cidasociad, ccoddeducc, cnumdeducc, cdescripci, nmtocuotas, nmtoprinci%1)"
                            " VALUES (?, ?, ?, 'Existente', 100, 250%2)")
                 .arg(QString::fromLatin1(*extra ? ", nmtoporcen, dfechafina, nplazodedu" : ""),
                      QString::fromLatin1(*extra ? ", 3, '2025-01-31', 12" : "")),
             {member, product, number});
    }
    // The consecutive number is 0 for each movement added here, so tests tell the movements of an
    // instance apart by their type.
    void addMovement(const char* member, const char* product, const char* number, const char* type) {
        exec("INSERT INTO dehistosoc (cidasociad, ccoddeducc, cnumdeducc, nnumconsec, ctipomovim) VALUES (?, ?, ?, 0, ?)",
             {member, product, number, type});
    }
    // Returns the numbers in ascending order, so a test can compare them directly with a list.
    QStringList numbersOf(const char* member, const char* product) {
        Cursor c;
        conn().exec("SELECT cnumdeducc FROM dededucaso WHERE cidasociad = ? AND ccoddeducc = ? ORDER BY cnumdeducc",
                    {member, product}, &c);
        QStringList out;
        for (int r = 0; r < c.rowCount(); ++r) out << c.value(r, 0).toString();
        return out;
    }
    // A new instance of the member's product filled by code, as the boxes would hold it.
    void fillNew(defpdedaso2& s, const char* member, const char* product, const char* description = "Nueva") {
        ASSERT_TRUE(s.grp()->runButton(G::New));
        get<txttexcarc>(s, "TxtCodAsoc")->setValue(QString::fromLatin1(member));
        // The member has to pass its check first, because that is what unlocks and fills the
        // product list used next. ASSERT leaves only this helper, so the calling test goes on
        // after a failure here.
        ASSERT_TRUE(runValid(get<txttexcarc>(s, "TxtCodAsoc")));
        auto* list = get<cmbingrsql>(s, "CmbDeducci");
        ASSERT_TRUE(list->setValue(QString::fromLatin1(product)));
        // The value was set by code, so the signal of a user's choice is sent by hand; it makes
        // the screen take over the product's kind, amounts and term.
        emit list->userChanged();
        get<txttexcarc>(s, "TxtDescrip")->setValue(QString::fromLatin1(description));
        // Months are entered only if the product brought the term kind along; a product without a
        // term must be saved with none.
        if (get<optiongroupqx>(s, "OpGTipPlaz")->value() == 1) get<QSpinBox>(s, "SpNPlazDed")->setValue(12);
    }
};
VELNOR_DB_TEST_SUITE(DefpdedasoTest);

// A new user opens the screen from the menu and gives a member a quota product with the
// keyboard: the member's name, the products offered for the member's condition, the
// product's default quota and term, the number "001" and the opening movement.
TEST_P(DefpdedasoTest, NewInstanceTypedByANewUser) {
    // The user is created here so that the names stored with the instance and its movement can be
    // told apart from the fixture's usual user.
    exec("INSERT INTO geadminusu (ccodigousu, cnomusuari) VALUES ('LUIS', 'Luis Soto')");
    signIn("LUIS");
    defpdedaso2* s = openFromMenu<defpdedaso2>("defpdedaso2");
    ASSERT_TRUE(s) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(s->grp()->propdescritabla, "Deducción del Asociado");
    if (!activateWindow(s)) GTEST_SKIP() << "the platform gives no window the focus";
    QTest::mouseClick(s->grp()->button(G::New), Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), get<txttexcarc>(*s, "TxtCodAsoc"));
    // No product can be chosen before the member is known, since the offer depends on the member's
    // condition.
    EXPECT_FALSE(get<cmbingrsql>(*s, "CmbDeducci")->isEnabled());
    EXPECT_EQ(get<txtfechas>(*s, "TxtFecinic")->date(), globals().vpbdfechahoy);
    typeOnFocus("1-001");
    // Leaving the box runs the member's check, which brings the name and opens the product list.
    pressOnFocus(Qt::Key_Tab);
    EXPECT_EQ(get<txttexcarc>(*s, "TxtNomAsoc")->text(), "MORA VARGAS ANA");
    auto* list = get<cmbingrsql>(*s, "CmbDeducci");
    ASSERT_TRUE(list->isEnabled());
    // Read from the list as shown. 0003 is missing because this member lacks condition "02", and
    // 0004 because it is inactive.
    QStringList offered;
    for (int i = 0; i < list->count(); ++i) offered << list->itemText(i);
    EXPECT_EQ(offered, QStringList({"Ahorro voluntario", "Aporte obrero", "Con cuentas"}))
        << "active products the member's condition may hold, by name";
    list->setFocus();
    pressOnFocus(Qt::Key_Down);   // the first: Ahorro voluntario
    ASSERT_EQ(list->value().toString(), "0001");
    // A member's first instance of a product gives no notice; the one about already holding it
    // would appear at this point.
    EXPECT_TRUE(dialogs.empty()) << dialogs.texts().join('|').toStdString();
    // From here to the account box, the product's settings are applied: kind 1 is the quota with
    // its default of 5000, term kind 1 is in months, and the account box stays locked because 0001
    // uses no accounts of its own.
    EXPECT_EQ(get<optiongroupqx>(*s, "OpGTipDedu")->value(), 1);
    EXPECT_FALSE(get<optiongroupqx>(*s, "OpGTipDedu")->isEnabled()) << "the kind follows the product";
    EXPECT_EQ(get<txtdetalle>(*s, "TxtMontCuo")->value(), Decimal(5000));
    EXPECT_EQ(get<optiongroupqx>(*s, "OpGTipPlaz")->value(), 1);
    EXPECT_FALSE(get<txtcuecont>(*s, "TxtCueCont")->isEnabled());
    get<txttexcarc>(*s, "TxtDescrip")->setFocus();
    typeOnFocus("Ahorro para estudios");
    auto* months = get<QSpinBox>(*s, "SpNPlazDed");
    months->setFocus();
    // Selects what the box already holds, so that 24 replaces it instead of being added to its
    // digits.
    pressOnFocus(Qt::Key_A, Qt::ControlModifier);
    typeOnFocus("24");
    get<txttexcarc>(*s, "TxtDescrip")->setFocus();
    // Return in the description box saves the record; the group going back to browsing shows that
    // the save went through.
    pressOnFocus(Qt::Key_Return);
    ASSERT_EQ(s->grp()->mode(), G::Mode::Browse) << dialogs.texts().join('|').toStdString();
    Cursor row;
    // The row is read from the table and not from the screen, so values that no box shows are
    // checked too.
    ASSERT_TRUE(conn().exec("SELECT cnumdeducc, cdescripci, nmtocuotas, nmtoporcen, nplazodedu, cnumepagos, cnombusuar,"
                            " dfechafina, cnombalias, nmtoprinci, ccuentacon, ccodigoges FROM dededucaso WHERE cidasociad = '1-001'",
                            {}, &row));
    ASSERT_EQ(row.rowCount(), 1);
    const QStringList got = {row.value(0, 0).toString(), row.value(0, 1).toString(), row.value(0, 2).toString(),
                             row.value(0, 3).toString(), row.value(0, 4).toString(), row.value(0, 5).toString(),
                             row.value(0, 6).toString(), row.value(0, 7).isNull() ? "null" : "date",
                             row.value(0, 8).toString(), row.value(0, 9).toString(), row.value(0, 10).toString(),
                             row.value(0, 11).toString()};
    // The term of 24 months goes with an empty end date, and the quota of 5000 with a percentage
    // of 0. The alias VOLUNT comes from the product.
    EXPECT_EQ(got, QStringList({"001", "Ahorro para estudios", "5000", "0", "24", "0001", "LUIS", "null", "VOLUNT", "0", "",
                                "0000"}));
    Cursor opening;
    ASSERT_TRUE(conn().exec("SELECT ctipomovim, nnumconsec, nmontomovi, nsaldprinc, cstatusmov, corigmovim, cusuarmovi, cnumdeducc"
                            " FROM dehistosoc WHERE cidasociad = '1-001'",
                            {}, &opening));
    ASSERT_EQ(opening.rowCount(), 1);
    // The opening movement has type APER, consecutive number 0, zero amounts and an empty status.
    // Its instance number has to match the "001" given in the same save.
    EXPECT_EQ(opening.value(0, 0).toString(), "APER");
    EXPECT_EQ(opening.value(0, 1).toInt(), 0);
    EXPECT_EQ(opening.value(0, 2).toDecimal(), Decimal());
    EXPECT_EQ(opening.value(0, 3).toDecimal(), Decimal());
    EXPECT_EQ(opening.value(0, 4).toString(), "");
    EXPECT_EQ(opening.value(0, 6).toString(), "LUIS");
    EXPECT_EQ(opening.value(0, 7).toString(), "001");
    EXPECT_EQ(get<txttexcarc>(*s, "TxtCodAsoc")->text(), "1-001") << "the new instance is shown";
    EXPECT_FALSE(s->vpbl_bandincmod0015);
    saveScreenshot(s, "defpdedaso2_nueva");
}

// The number is the member's highest of the product plus one, read inside the save: a
// deleted instance other than the last never gives its number twice.
TEST_P(DefpdedasoTest, NumberingAfterADeletion) {
    const struct { const char* what; QStringList existing; const char* expected; } cases[] = {
        {"none", {}, "001"},
        {"two", {"001", "002"}, "003"},
        {"the second deleted", {"001", "003"}, "004"},
    };
    // Each case gets a member of its own, from 9-11 on, so the numbers and movements counted below
    // belong to that case alone.
    int member = 10;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString id = QStringLiteral("9-%1").arg(++member);
        addMember(id, "SOCIO");
        for (const QString& n : c.existing)
            exec("INSERT INTO dededucaso (cidasociad, ccoddeducc, cnumdeducc) VALUES (?, '0002', ?)", {id, n});
        auto s = open();
        fillNew(*s, id.toLatin1().constData(), "0002");
        // Already holding the product is only a notice: it appears when the product is chosen, and
        // the save below still goes through.
        if (!c.existing.isEmpty()) {
            EXPECT_EQ(dialogs.last().text, "El socio ya posee esta deducción");
            EXPECT_EQ(dialogs.last().title, "Mensaje de validación");
        }
        ASSERT_TRUE(s->grp()->runButton(G::Save)) << dialogs.texts().join('|').toStdString();
        // The screen keeps the number given by the save in this field, and the same number must be
        // found in the table and on the opening movement.
        EXPECT_EQ(s->vpbc_cnumdeducc0015, c.expected);
        EXPECT_TRUE(numbersOf(id.toLatin1().constData(), "0002").contains(c.expected));
        EXPECT_EQ(number("SELECT COUNT(*) FROM dehistosoc WHERE cidasociad = ? AND cnumdeducc = ? AND ctipomovim = 'APER'",
                         {id, QString::fromLatin1(c.expected)}),
                  1);
        // Emptied so that the next case does not read this one's notice as its own.
        dialogs.clear();
    }
}

// The opening movement failing rolls the instance back with it, the message shown after.
TEST_P(DefpdedasoTest, OpeningMovementRolledBackWithItsInstance) {
    auto s = open();
    fillNew(*s, "1-001", "0002");
    // With the movement table out of reach the instance can be written but its opening movement
    // cannot, which makes the save fail halfway.
    exec("ALTER TABLE dehistosoc RENAME TO dehistosoc_x");
    // Taken after the renaming, so the comparison below sees the same tables and any difference
    // can only come from the save.
    const QString before = testdb::snapshot(conn());
    EXPECT_FALSE(s->grp()->runButton(G::Save));
    EXPECT_EQ(testdb::snapshot(conn()), before);
    // Only the beginning is compared, because the text may go on with the database's own message.
    EXPECT_TRUE(dialogs.last().text.startsWith("No se pudo registrar el movimiento de apertura de la deducción."))
        << dialogs.last().text.toStdString();
    // The screen stays in new mode with its boxes filled, so the same save can be repeated once
    // the table is back.
    EXPECT_EQ(s->grp()->mode(), G::Mode::New);
    exec("ALTER TABLE dehistosoc_x RENAME TO dehistosoc");
    ASSERT_TRUE(s->grp()->runButton(G::Save)) << dialogs.texts().join('|').toStdString();
    // The failed attempt used up no number: the repeated save still gives 001.
    EXPECT_EQ(numbersOf("1-001", "0002"), QStringList{"001"});
}

// A percentage product: its kind and default, the other amount 0 and hidden; the
// percentage is written with the quota 0, without term.
TEST_P(DefpdedasoTest, PercentageProduct) {
    auto s = open();
    // Qt reports a child as not visible while its window is hidden, so the screen must be shown
    // for the hidden quota box to prove anything.
    s->show();
    fillNew(*s, "1-001", "0002");
    // Kind 2 is the percentage. Term kind 3 is none, and its group is locked because the product
    // has no term.
    EXPECT_EQ(get<optiongroupqx>(*s, "OpGTipDedu")->value(), 2);
    EXPECT_EQ(get<txtdetalle>(*s, "TxtPorcent")->value(), Decimal::fromString(u"2.5"));
    EXPECT_FALSE(get<txtdetalle>(*s, "TxtMontCuo")->isVisible());
    EXPECT_EQ(get<optiongroupqx>(*s, "OpGTipPlaz")->value(), 3);
    EXPECT_FALSE(get<optiongroupqx>(*s, "OpGTipPlaz")->isEnabled());
    ASSERT_TRUE(s->grp()->runButton(G::Save)) << dialogs.texts().join('|').toStdString();
    Cursor row;
    // Amount and term are checked as pairs: 2.5 with a quota of 0, and no months with an empty end
    // date.
    ASSERT_TRUE(conn().exec("SELECT nmtoporcen, nmtocuotas, nplazodedu, dfechafina FROM dededucaso", {}, &row));
    EXPECT_EQ(row.value(0, 0).toDecimal(), Decimal::fromString(u"2.5"));
    EXPECT_EQ(row.value(0, 1).toDecimal(), Decimal());
    EXPECT_EQ(row.value(0, 2).toInt(), 0);
    EXPECT_TRUE(row.value(0, 3).isNull());
}

// What leaving a box says, as a table: each correction, and whether the focus stays.
TEST_P(DefpdedasoTest, LeavingChecks) {
    auto s = open();
    // 0001 supplies the bounds of 1000 and 100000 that the quota cases below run into.
    fillNew(*s, "1-001", "0001");
    const QDate today = globals().vpbdfechahoy;
    // One box to leave: set puts the value in, leaves is the answer of its check (false keeps the
    // focus there), and corrected looks at what the box holds afterwards.
    struct Case {
        const char* what;
        const char* box;
        std::function<void()> set;
        bool leaves;
        QString message;
        QString title;
        std::function<bool()> corrected;
    };
    auto quota = get<txtdetalle>(*s, "TxtMontCuo");
    auto start = get<txtfechas>(*s, "TxtFecinic");
    auto end = get<txtfechas>(*s, "TxtFecFina");
    auto months = get<QSpinBox>(*s, "SpNPlazDed");
    auto principal = get<txtcuecont>(*s, "TxtCueCont");
    // The cases run one after another on the same record. "End before start" counts on the start
    // having just been put back to today, so an end of today is not later. Missing months and a
    // wrong account are reported without holding the focus; the save refuses both when they apply.
    const Case cases[] = {
        {"negative quota", "TxtMontCuo", [&] { quota->setValue(Decimal(-5)); }, false,
         "Monto ingresado inválido - Monto debe ser mayo a cero", "Mensaje de Error", [&] { return quota->value().isZero(); }},
        {"quota below the minimum", "TxtMontCuo", [&] { quota->setValue(Decimal(500)); }, false,
         "Monto ingresado inválido - Menor al monto permitido", "Mensaje de Error", [&] { return quota->value() == Decimal(1000); }},
        {"quota above the maximum", "TxtMontCuo", [&] { quota->setValue(Decimal(200000)); }, false,
         "Monto ingresado inválido - Sobrepasa el monto permitido", "Mensaje de Error",
         [&] { return quota->value() == Decimal(100000); }},
        {"quota within", "TxtMontCuo", [&] { quota->setValue(Decimal(7000)); }, true, "", "", [] { return true; }},
        {"start yesterday", "TxtFecinic", [&] { start->setDate(today.addDays(-1)); }, false,
         "La Fecha de inicio debe ser mayor ó igual a la fecha actual", "Mensaje de Error", [&] { return start->date() == today; }},
        {"end before start", "TxtFecFina", [&] { end->setDate(today); }, false,
         "La fecha final debe ser mayor a la fecha inicial", "Mensaje de validación", [] { return true; }},
        {"no months", "SpNPlazDed", [&] { months->setValue(0); }, true,
         "El plazo de la deducción del Asociado debe ser mayor a cero", "Mensaje de validación", [] { return true; }},
        {"a header account", "TxtCueCont", [&] { principal->setValue("1-101-01-  "); }, true, "Cuenta Contable No existe",
         "Mensaje de Validación", [] { return true; }},
        {"a posting account", "TxtCueCont", [&] { principal->setValue("1-101-01-01"); }, true, "", "", [] { return true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dialogs.clear();
        c.set();
        QWidget* box = s->form().widget(QString::fromLatin1(c.box));
        // Product 0001 leaves the account boxes locked, so the box is enabled by hand to let its
        // check be run whatever the product allows.
        box->setEnabled(true);
        EXPECT_EQ(runValid(box), c.leaves);
        // The whole list is compared, so a second message, or one where none is expected, also
        // fails the case.
        EXPECT_EQ(dialogs.texts(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
        if (!c.message.isEmpty()) {
            EXPECT_EQ(dialogs.last().title, c.title);
        }
        EXPECT_TRUE(c.corrected());
    }
    // An unknown member unlocks nothing.
    ASSERT_TRUE(s->grp()->runButton(G::Cancel));
    ASSERT_TRUE(s->grp()->runButton(G::New));
    dialogs.clear();
    get<txttexcarc>(*s, "TxtCodAsoc")->setValue("no-existe");
    runValid(get<txttexcarc>(*s, "TxtCodAsoc"));
    EXPECT_EQ(dialogs.texts(), QStringList{"Código de Asociado no existe"});
    EXPECT_EQ(dialogs.last().title, "Mensaje de Validación");
    EXPECT_FALSE(get<cmbingrsql>(*s, "CmbDeducci")->isEnabled());
}

// A product with own accounts: both must be posting accounts of the chart, written with
// the mask's separators; the term kind "Periodo" writes the end date and no months.
TEST_P(DefpdedasoTest, OwnAccountsAndPeriod) {
    // 0005 is stored without a term, so this is switched on for the product to offer the period.
    // It has to happen before the screen reads the product.
    exec("UPDATE decdeducci SET cutilplazo = 'S' WHERE ccoddeducc = '0005'");
    auto s = open();
    fillNew(*s, "1-001", "0005");
    EXPECT_TRUE(get<txtcuecont>(*s, "TxtCueCont")->isEnabled());
    get<optiongroupqx>(*s, "OpGTipPlaz")->setValue(2);
    // Sent by hand after setting the value by code, so that the screen changes over from months to
    // an end date.
    emit get<optiongroupqx>(*s, "OpGTipPlaz")->userChanged();
    // Choosing the period clears the months, so whatever fillNew entered cannot be stored beside
    // an end date.
    EXPECT_EQ(get<QSpinBox>(*s, "SpNPlazDed")->value(), 0);
    get<txtfechas>(*s, "TxtFecFina")->setDate(globals().vpbdfechahoy.addMonths(6));
    get<txtcuecont>(*s, "TxtCueCont")->setValue("1-101-01-01");
    // Only the principal account is filled in. The refusal names the interest account, which shows
    // that the first one was accepted and that the second is checked on its own.
    EXPECT_FALSE(s->grp()->runButton(G::Save));
    EXPECT_EQ(dialogs.last().text, "Cuenta Contable de Intereses no existe");
    get<txtcuecont>(*s, "TxtCueInte")->setValue("2-101-01-01");
    ASSERT_TRUE(s->grp()->runButton(G::Save)) << dialogs.texts().join('|').toStdString();
    Cursor row;
    ASSERT_TRUE(conn().exec("SELECT ccuentacon, ccuentaint, nplazodedu, dfechafina FROM dededucaso", {}, &row));
    // Both accounts are stored with their separators, exactly as they stand in the chart, and the
    // period is stored as an end date with 0 months.
    EXPECT_EQ(row.value(0, 0).toString(), "1-101-01-01");
    EXPECT_EQ(row.value(0, 1).toString(), "2-101-01-01");
    EXPECT_EQ(row.value(0, 2).toInt(), 0);
    EXPECT_EQ(row.value(0, 3).toDate(), globals().vpbdfechahoy.addMonths(6));
}

// An instance is shown by what it holds; a change writes its description and nothing
// else; an empty description is refused.
TEST_P(DefpdedasoTest, ChangeWritesTheDescriptionAlone) {
    // The extra text adds a percentage of 3, an end date and twelve months, so this instance holds
    // both kinds of term and the screen has to choose one.
    addInstance("1-001", "0002", "001", "with end");
    auto s = open();
    // Needed for the check on the end date box, which cannot count as visible in a window that is
    // not shown.
    s->show();
    EXPECT_EQ(get<optiongroupqx>(*s, "OpGTipDedu")->value(), 2);
    EXPECT_EQ(get<optiongroupqx>(*s, "OpGTipPlaz")->value(), 2) << "an end date shows the period";
    EXPECT_TRUE(get<txtfechas>(*s, "TxtFecFina")->isVisible());
    EXPECT_EQ(get<txttexcarc>(*s, "TxtNomAsoc")->text(), "MORA VARGAS ANA");
    EXPECT_EQ(get<cmbingrsql>(*s, "CmbDeducci")->count(), 1) << "the instance's product alone";
    // Joins every column except the description, so that a write to any other column shows up as a
    // difference in one comparison.
    auto rowText = [&] {
        Cursor c;
        conn().exec("SELECT * FROM dededucaso", {}, &c);
        QStringList out;
        for (int k = 0; k < c.columnCount(); ++k)
            if (c.columns()[k] != "cdescripci") out << c.value(0, k).toString();
        return out.join('|');
    };
    const QString before = rowText();
    ASSERT_TRUE(s->grp()->runButton(G::Modify));
    EXPECT_TRUE(get<txttexcarc>(*s, "TxtDescrip")->isEnabled());
    EXPECT_FALSE(get<txtdetalle>(*s, "TxtPorcent")->isEnabled());
    // The box is locked for the user, but code can still change it. The 9 is put there to prove
    // that the save leaves it alone and the stored 3 stays.
    get<txtdetalle>(*s, "TxtPorcent")->setValue(Decimal(9));
    // The refused save leaves the record open for modifying, so the description can be entered and
    // saved right after without pressing Modify again.
    get<txttexcarc>(*s, "TxtDescrip")->setValue("");
    EXPECT_FALSE(s->grp()->runButton(G::Save));
    EXPECT_EQ(dialogs.last().text, "Debe ingresar la descripción de la deducción");
    get<txttexcarc>(*s, "TxtDescrip")->setValue("Cambiada");
    ASSERT_TRUE(s->grp()->runButton(G::Save)) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(text("SELECT cdescripci FROM dededucaso"), "Cambiada");
    // Compared after a successful save: the description changed, and the percentage and the rest
    // of the row did not.
    EXPECT_EQ(rowText(), before);
}

// Delete: an instance whose only movement is its opening one goes (the movement stays);
// one more movement keeps it, also when posted after the question.
TEST_P(DefpdedasoTest, DeleteRefusedWhileMovementsExist) {
    // Two instances of one product: 001 has just its opening movement and may go, while 002 has
    // one more and must stay.
    addInstance("1-001", "0001", "001");
    addInstance("1-001", "0001", "002");
    addMovement("1-001", "0001", "001", "APER");
    addMovement("1-001", "0001", "002", "APER");
    addMovement("1-001", "0001", "002", "0102");
    auto s = open();
    // Shows an instance by its key: member, product and number.
    s->grp()->met_actbusqueda({QString("1-001"), QString("0001"), QString("002")});
    // Yes is set as the answer, so the refusal below comes from the movements and not from a
    // declined question.
    dialogs.answer(Dialogs::Yes);
    const QString before = testdb::snapshot(conn());
    EXPECT_FALSE(s->grp()->runButton(G::Delete));
    EXPECT_EQ(dialogs.last().text, "No es permitido borrar la deducción - La deducción posee transacciones");
    EXPECT_EQ(dialogs.last().title, "Mensaje de validación");
    EXPECT_EQ(testdb::snapshot(conn()), before);
    s->grp()->met_actbusqueda({QString("1-001"), QString("0001"), QString("001")});
    // The first check passes, as 001 has nothing but its opening movement. The steps of a delete
    // are called one by one here because runButton leaves no moment to post a movement in between.
    ASSERT_TRUE(s->met_validborrar());
    addMovement("1-001", "0001", "001", "0102");   // posted after the question
    {
        // The second check runs inside the transaction and has to count the movements again, or
        // the new one would be left without its instance. The block ends the transaction before
        // the statements that follow.
        Transaction tx(conn());
        EXPECT_FALSE(s->met_procposbor(MaintenanceAction::Delete));
    }
    // Takes the late movement away, so 001 is back to its opening one and a complete delete can
    // succeed.
    exec("DELETE FROM dehistosoc WHERE ctipomovim = '0102' AND cnumdeducc = '001'");
    dialogs.answer(Dialogs::Yes);
    ASSERT_TRUE(s->grp()->runButton(G::Delete)) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(numbersOf("1-001", "0001"), QStringList{"002"});
    // The opening movement outlives its instance, so a movement without an instance is an expected
    // state after a delete.
    EXPECT_EQ(number("SELECT COUNT(*) FROM dehistosoc WHERE cnumdeducc = '001' AND ctipomovim = 'APER'"), 1);
}

// The look-ups: the group's search lists only members holding an instance and shows the
// member's first; the member picker lists every member; the product look-up offers what
// the member may hold; the account look-up posting accounts.
TEST_P(DefpdedasoTest, LookUps) {
    // Stored out of order on purpose, with 0003 before 0001, so that the member's first instance
    // is found by key and not by the order of entry.
    addInstance("2-002", "0003", "002");
    addInstance("2-002", "0001", "004");
    addInstance("1-001", "0002", "001");
    auto s = open();
    if (!activateWindow(s.get())) GTEST_SKIP() << "the platform gives no window the focus";
    // Accepts a row of a look-up as a user would: it selects the row, counted from 0, and clicks
    // button 1 of the command group. The look-up must already be open with its results loaded.
    auto accept = [](frmbusquesql* l, int row) {
        auto* grid = l->findChild<CursorGrid*>("GrdConsultSql");
        grid->setCurrentIndex(grid->model()->index(row, 0));
        QTest::mouseClick(l->findChild<CommandGroup*>("Commandgroup1")->button(1), Qt::LeftButton);
    };
    ASSERT_TRUE(s->grp()->runButton(G::Search));
    frmbusquesql* members = s->memberLookup();
    ASSERT_TRUE(members->isVisible());
    EXPECT_FALSE(s->isEnabled()) << "the form waits for the look-up";
    EXPECT_EQ(members->windowTitle(), "Búsqueda de  Asociados");
    // 3-003 holds nothing and is left out, and 2-002 appears once although it has two instances.
    ASSERT_EQ(members->results().rowCount(), 2) << "members holding an instance";
    // Row 1 is 2-002, the second member in the list.
    accept(members, 1);
    EXPECT_TRUE(s->isEnabled());
    EXPECT_EQ(get<txttexcarc>(*s, "TxtCodAsoc")->text(), "2-002");
    EXPECT_EQ(get<cmbingrsql>(*s, "CmbDeducci")->value().toString(), "0001") << "the member's first instance";

    ASSERT_TRUE(s->grp()->runButton(G::New));
    get<QPushButton>(*s, "CmdBusqAso")->click();
    // The same look-up window now serves the member picker, with other contents: 3-003 is listed
    // as well, since any member can be given a new product.
    ASSERT_EQ(members->results().rowCount(), 3) << "every member";
    accept(members, 1);
    EXPECT_EQ(get<txttexcarc>(*s, "TxtNomAsoc")->text(), "SOTO LUIS");
    get<QPushButton>(*s, "CmdBusqDed")->click();
    frmbusquesql* products = s->productLookup();
    ASSERT_TRUE(products->isVisible());
    EXPECT_EQ(products->windowTitle(), "Búsqueda de Deducciones");
    QStringList offered;
    for (int r = 0; r < products->results().rowCount(); ++r) offered << products->results().value(r, 0).toString();
    // The look-up goes by code, while the list on the form goes by name. Only the inactive 0004 is
    // missing.
    EXPECT_EQ(offered, QStringList({"0001", "0002", "0003", "0005"})) << "condition 02 may hold 0003";
    // Row 3 is 0005, the product with accounts of its own, which unlocks the account button used
    // next.
    accept(products, 3);
    EXPECT_EQ(get<cmbingrsql>(*s, "CmbDeducci")->value().toString(), "0005");
    ASSERT_TRUE(get<QPushButton>(*s, "CmdBusqCuI")->isEnabled());
    get<QPushButton>(*s, "CmdBusqCuI")->click();
    frmbuscuen* accounts = s->accountLookup();
    ASSERT_TRUE(accounts->isVisible());
    EXPECT_EQ(accounts->windowTitle(), "Búsqueda de Cuentas Contables");
    // The header account is left out, because the checks on the account boxes would refuse it.
    ASSERT_EQ(accounts->results().rowCount(), 2) << "posting accounts only";
    // Row 1 is 2-101-01-01. It goes to the interest box, whose button opened the look-up, and the
    // principal box stays empty.
    accept(accounts, 1);
    EXPECT_EQ(get<txtcuecont>(*s, "TxtCueInte")->value(), "2-101-01-01");
    EXPECT_EQ(get<txtcuecont>(*s, "TxtCueCont")->value(), "");
}

}  // namespace
