// The rules of the chart of accounts on a real database: the check of a new code in its
// order, the parent that takes no child once it has movements (lines included), the
// delete checks, the parent's switch after a save and after a delete inside the write's
// own transaction, the copies across cost directions, the values of a save and the
// search window's balance by the nature of the range.
#include "ScriptedDialogs.h"
#include "TestDb.h"

#include "clases/search/BUSQUEDAS.h"
#include "formas/accounting/chart/ChartRules.h"

#include <QStringList>

namespace {

const QString kMask = QStringLiteral("9-999-99-99");
const QString kS = QStringLiteral("S"), kN = QStringLiteral("N");

}  // namespace

class ChartRulesTest : public DbTest {
protected:
    void range(const QString& code, const QString& first, const QString& last) {
        ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO corangos (ctiporango, cdescripci, cctainicia, cctafinal, corderango)"
                                               " VALUES (?, ?, ?, ?, ?)"),
                                {code, QStringLiteral("Rango ") + code, first, last, QStringLiteral("01")}))
            << conn().lastError().toStdString();
    }
    void account(const QString& code, const QString& range, const QString& posting, int level, const Decimal& debits = {},
                 const QString& budget = QStringLiteral("N"), const QString& revaluation = QStringLiteral("3")) {
        ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO cocatalogo (ccuentacon, crangocont, cdescripci, cauxiliarc,"
                                               " nnivelcont, nmtodebito, cpresupue, crevaluaco, ccodmoneda, nporcaplic)"
                                               " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                                {code, range, QStringLiteral("Cuenta ") + code, posting, level, debits, budget, revaluation,
                                 QStringLiteral("001"), Decimal(55)}))
            << conn().lastError().toStdString();
    }
    void line(const QString& table, const QString& code) {
        ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO %1 (cnumasient, ccuentacon, ctipomovim, nmontomovi, ctipasient)"
                                               " VALUES (?, ?, ?, ?, ?)").arg(table),
                                {QStringLiteral("1"), code, QStringLiteral("D"), Decimal(10), QStringLiteral("001")}))
            << conn().lastError().toStdString();
    }
    // cauxiliarc, cpresupue and crevaluaco of an account, "S/N/3"; empty when absent.
    QString flags(const QString& code) {
        Cursor r;
        EXPECT_TRUE(conn().exec(QStringLiteral("SELECT cauxiliarc, cpresupue, crevaluaco FROM cocatalogo WHERE ccuentacon = ?"),
                                {code}, &r));
        if (r.isEmpty()) return QString();
        return r.value(0, 0).toString() + u'/' + r.value(0, 1).toString() + u'/' + r.value(0, 2).toString();
    }
    // The usual branch: 1 and 1-101 are headers, 1-101-05 a posting account.
    void branch() {
        range(QStringLiteral("A1"), QStringLiteral("1-"), QStringLiteral("1-999-99-99"));
        range(QStringLiteral("P1"), QStringLiteral("2-"), QStringLiteral("2-999-99-99"));
        account(QStringLiteral("1-   -  -"), QStringLiteral("A1"), kN, 1);
        account(QStringLiteral("1-101-  -"), QStringLiteral("A1"), kN, 2);
        account(QStringLiteral("1-101-05-"), QStringLiteral("A1"), kS, 3, Decimal(0), kS, QStringLiteral("2"));
    }
};
VELNOR_DB_TEST_SUITE(ChartRulesTest);

// The code box's checks in their order; the first that fails gives its message.
TEST_P(ChartRulesTest, NewCodeIsCheckedInOrder) {
    branch();
    const QString exists = QStringLiteral("Código de cuenta contable ya existe");
    const QString outside = QStringLiteral("La Cuenta contable no está entre los rangos contables establecidos");
    const QString incomplete = QStringLiteral("Debe completar la cuenta ingresada según la máscara contable 9-999-99-99");
    const QString noParent = QStringLiteral("La cuenta no tiene nivel anterior");
    // A range typed with zeros, as the mask invites, leaves its level-1 account before it
    // (a blank sorts before the digits); the refusal says where the range must start.
    range(QStringLiteral("A3"), QStringLiteral("3-000-00-00"), QStringLiteral("3-999-99-99"));
    const QString beforeZeros = outside + QStringLiteral("\nEl rango comienza en 3-000-00-00; para incluir esta cuenta, en "
                                                         "\"Rangos de Cuentas\" haga que comience en 3-.");
    struct Case {
        const char* code;
        const char* range;
        QString message;
        const char* title;
        int level;
    } cases[] = {
        {"", "A1", {}, "", 0},                          // no code: nothing is checked
        {"1-101-05-", "A1", exists, "Mensaje del Sistema", 3},
        {"1-101-05-  ", "A1", exists, "Mensaje del Sistema", 3},   // trailing blanks do not count
        {"2-101-  -", "A1", outside, "Mensaje del Sistema", 2},
        {"1-101-05-11", "P1", outside, "Mensaje del Sistema", 4},
        {"1-101-05-11", "Z9", outside, "Mensaje del Sistema", 4},  // no such range
        {"1-101-  -11", "A1", incomplete, "Mensaje de validación", 3},  // a gap
        {"1-101-05-1", "A1", incomplete, "Mensaje de validación", 4},
        {"1-102-01-", "A1", noParent, "Mensaje del Sistema", 3},
        {"1-101-05-11", "A1", {}, "", 4},
        {"1-101-06-", "A1", {}, "", 3},
        {"2-   -  -", "P1", {}, "", 1},                 // level 1 needs no parent
        {"3-   -  -", "A3", beforeZeros, "Mensaje del Sistema", 1},
        {"3", "A3", outside + QStringLiteral("\nEl rango comienza en 3-000-00-00; para incluir esta cuenta, en "
                                             "\"Rangos de Cuentas\" haga que comience en 3."), "Mensaje del Sistema", 1},
        {"4-   -  -", "A3", outside, "Mensaje del Sistema", 1},   // after the range: no hint
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.code);
        const chartrules::CodeCheck r = chartrules::checkNewCode(conn(), QString::fromLatin1(k.code),
                                                                 QString::fromLatin1(k.range), kMask);
        EXPECT_EQ(r.ok, k.message.isEmpty());
        EXPECT_EQ(r.message, k.message);
        EXPECT_EQ(r.title, QString::fromUtf8(k.title));
        EXPECT_EQ(r.level, k.level);
        if (!r.ok) { EXPECT_EQ(r.icon, Dialogs::Icon::Exclamation); }
    }
}

// A posting parent takes no child once it has any amount or any line in one of the
// three line tables (a line with zero amounts still binds the account); a header takes
// any number of children.
TEST_P(ChartRulesTest, ParentWithMovementsTakesNoChild) {
    branch();
    const QString parent = QStringLiteral("1-101-05-"), child = QStringLiteral("1-101-05-11");
    const QString refused = QStringLiteral("La cuenta 1-101-05- posee movimientos, no se puede crear una auxiliar a esta cuenta.");
    EXPECT_TRUE(chartrules::checkParentTakesChild(conn(), child).ok);
    EXPECT_TRUE(chartrules::checkParentTakesChild(conn(), QStringLiteral("1-102-  -")).ok) << "header parent";
    EXPECT_TRUE(chartrules::checkParentTakesChild(conn(), QStringLiteral("2-   -  -")).ok) << "no parent";

    for (const char* table : {"codesgnoapli", "codesgaplic", "codesghist"}) {
        SCOPED_TRACE(table);
        line(QString::fromLatin1(table), parent);
        const chartrules::Outcome r = chartrules::checkParentTakesChild(conn(), child);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.message, refused);
        EXPECT_EQ(r.title, "Mensaje de validación");
        ASSERT_TRUE(conn().exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table))));
    }
    for (const char* column : {"nmtodebito", "nmtocredit", "ndebmesant", "ncremesant"}) {
        SCOPED_TRACE(column);
        ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE cocatalogo SET %1 = ? WHERE ccuentacon = ?").arg(QLatin1String(column)),
                                {*Decimal::parse(u"0.01"), parent}));
        EXPECT_EQ(chartrules::checkParentTakesChild(conn(), child).message, refused);
        ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE cocatalogo SET %1 = 0").arg(QLatin1String(column))));
    }
    EXPECT_TRUE(chartrules::checkParentTakesChild(conn(), child).ok);
}

TEST_P(ChartRulesTest, OnlyAPostingAccountWithoutAmountsOrLinesIsDeleted) {
    branch();
    account(QStringLiteral("1-101-06-"), QStringLiteral("A1"), kS, 3, Decimal(5));
    account(QStringLiteral("1-101-07-"), QStringLiteral("A1"), kS, 3);
    line(QStringLiteral("codesghist"), QStringLiteral("1-101-07-"));
    const QString header = QStringLiteral("La Cuenta NO puede ser borrada \nNo es un Auxiliar");
    const QString bound = QStringLiteral("La Cuenta NO puede ser borrada \nNo es un Auxiliar o tiene montos Asignados");
    struct Case {
        const char* code;
        QString message;
    } cases[] = {
        {"1-101-  -", header},
        {"1-101-06-", bound},       // amounts
        {"1-101-07-", bound},       // one line in history only
        {"1-101-05-", {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.code);
        const chartrules::Outcome r = chartrules::checkDelete(conn(), QString::fromLatin1(k.code));
        EXPECT_EQ(r.ok, k.message.isEmpty());
        EXPECT_EQ(r.message, k.message);
        if (!r.ok) { EXPECT_EQ(r.title, "** Error **"); }
    }
}

// The first child turns its parent into a header in the same transaction as the child's
// own row: rolled back together, committed together.
TEST_P(ChartRulesTest, AfterSaveTheParentBecomesAHeaderInsideTheSave) {
    branch();
    const QString parent = QStringLiteral("1-101-05-"), child = QStringLiteral("1-101-05-11");
    EXPECT_EQ(flags(parent), "S/S/2");
    const QString before = testdb::snapshot(conn());
    {
        Transaction t(conn());
        account(child, QStringLiteral("A1"), kS, 4);
        ASSERT_TRUE(chartrules::afterSave(conn(), child).ok);
        EXPECT_EQ(flags(parent), "N/N/3");
    }
    EXPECT_EQ(testdb::snapshot(conn()), before);
    {
        Transaction t(conn());
        account(child, QStringLiteral("A1"), kS, 4);
        ASSERT_TRUE(chartrules::afterSave(conn(), child).ok);
        ASSERT_TRUE(t.commit());
    }
    EXPECT_EQ(flags(parent), "N/N/3");

    // A level-1 account switches nothing.
    const QString withChild = testdb::snapshot(conn());
    {
        Transaction t(conn());
        account(QStringLiteral("2-   -  -"), QStringLiteral("P1"), kS, 1);
        ASSERT_TRUE(chartrules::afterSave(conn(), QStringLiteral("2-   -  -")).ok);
        ASSERT_TRUE(conn().exec(QStringLiteral("DELETE FROM cocatalogo WHERE ccuentacon = ?"), {QStringLiteral("2-   -  -")}));
        ASSERT_TRUE(t.commit());
    }
    EXPECT_EQ(testdb::snapshot(conn()), withChild);
}

// After a delete the parent turns back into a posting account once no posting account
// remains below it; its budget flag and revaluation stay; the level above is not examined.
TEST_P(ChartRulesTest, AfterDeleteTheParentMayTurnBackIntoAPostingAccount) {
    range(QStringLiteral("A1"), QStringLiteral("1-"), QStringLiteral("1-999-99-99"));
    account(QStringLiteral("1-   -  -"), QStringLiteral("A1"), kN, 1);
    account(QStringLiteral("1-101-  -"), QStringLiteral("A1"), kN, 2);
    account(QStringLiteral("1-101-05-"), QStringLiteral("A1"), kN, 3);
    account(QStringLiteral("1-101-05-11"), QStringLiteral("A1"), kS, 4);
    account(QStringLiteral("1-101-05-12"), QStringLiteral("A1"), kS, 4);
    account(QStringLiteral("1-102-  -"), QStringLiteral("A1"), kN, 2);
    account(QStringLiteral("1-102-01-"), QStringLiteral("A1"), kS, 3);

    // The step runs in the delete's transaction, before or after the row's own delete.
    bool stepFirst = false;
    auto remove = [this, &stepFirst](const QString& code) {
        Transaction t(conn());
        QString shown = QStringLiteral("?");
        if (stepFirst) { EXPECT_TRUE(chartrules::afterDelete(conn(), code, &shown).ok); }
        EXPECT_TRUE(conn().exec(QStringLiteral("DELETE FROM cocatalogo WHERE ccuentacon = ?"), {code}));
        if (!stepFirst) { EXPECT_TRUE(chartrules::afterDelete(conn(), code, &shown).ok); }
        EXPECT_TRUE(t.commit());
        stepFirst = !stepFirst;
        return shown;
    };
    EXPECT_EQ(remove(QStringLiteral("1-101-05-11")), "1-101-05-");
    EXPECT_EQ(flags(QStringLiteral("1-101-05-")), "N/N/3") << "one posting child remains";
    EXPECT_EQ(remove(QStringLiteral("1-101-05-12")), "1-101-05-");
    EXPECT_EQ(flags(QStringLiteral("1-101-05-")), "S/N/3");
    EXPECT_EQ(remove(QStringLiteral("1-102-01-")), "1-102-  -");
    EXPECT_EQ(flags(QStringLiteral("1-102-  -")), "S/N/3");
    EXPECT_EQ(flags(QStringLiteral("1-   -  -")), "N/N/3") << "the level above is not examined";
    EXPECT_EQ(flags(QStringLiteral("1-101-  -")), "N/N/3") << "1-101-05- is a posting account below it";

    // A level-1 account has no parent to switch.
    account(QStringLiteral("2-   -  -"), QStringLiteral("A1"), kS, 1);
    const QString before = testdb::snapshot(conn());
    Transaction t(conn());
    QString shown = QStringLiteral("?");
    EXPECT_TRUE(chartrules::afterDelete(conn(), QStringLiteral("2-   -  -"), &shown).ok);
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_EQ(testdb::snapshot(conn()), before);
}

// Client "E039": a new expense account is copied under every other direction-centre whose
// direction begins with "5"; a copy that exists is left alone; the copies are written in
// the save's transaction, so a failed copy undoes the account too.
TEST_P(ChartRulesTest, ExpenseAccountIsCopiedAcrossCostDirections) {
    for (const char* key : {"5001-01", "5002-01", "5003-02", "6001-01"})
        ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO codepadire (cllavetabl, ccodirecci) VALUES (?, ?)"),
                                {QString::fromLatin1(key), QString::fromLatin1(key).left(4)}));
    const QString saved = QStringLiteral("5-5001-01-01-0001");
    account(QStringLiteral("5-5003-02-01-0001"), QStringLiteral("G1"), kS, 5);
    EXPECT_TRUE(chartrules::replicatesAcrossDirections(saved));
    EXPECT_FALSE(chartrules::replicatesAcrossDirections(QStringLiteral("5-6001-01-01-0001")));
    EXPECT_FALSE(chartrules::replicatesAcrossDirections(QStringLiteral("4-5001-01-01-0001")));

    std::vector<chartrules::ReplicaCandidate> candidates;
    ASSERT_TRUE(chartrules::replicaCandidates(conn(), saved, &candidates).ok);
    ASSERT_EQ(candidates.size(), 2u);
    EXPECT_EQ(candidates[0].code, "5-5002-01-01-0001");
    EXPECT_FALSE(candidates[0].exists);
    EXPECT_EQ(candidates[1].code, "5-5003-02-01-0001");
    EXPECT_TRUE(candidates[1].exists);

    // Empty group and detail stand as blanks, dropped at the end of the stored code.
    std::vector<chartrules::ReplicaCandidate> short_;
    ASSERT_TRUE(chartrules::replicaCandidates(conn(), QStringLiteral("5-5001-01-  -"), &short_).ok);
    ASSERT_EQ(short_.size(), 2u);
    EXPECT_EQ(short_[0].code, "5-5002-01-  -");

    // A copy that cannot be written (its code was taken meanwhile) undoes the whole save.
    const QString before = testdb::snapshot(conn());
    {
        Transaction t(conn());
        account(saved, QStringLiteral("G1"), kS, 5, Decimal(0), kS, QStringLiteral("2"));
        std::vector<chartrules::ReplicaCandidate> stale = candidates;
        stale[1].exists = false;
        const chartrules::Outcome r = chartrules::insertReplicas(conn(), saved, stale, false);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.message, "No pudo establecer comunicación con el Servidor ");
        EXPECT_EQ(r.title, "Error");
    }
    EXPECT_EQ(testdb::snapshot(conn()), before);

    {
        Transaction t(conn());
        account(saved, QStringLiteral("G1"), kS, 5, Decimal(7), kS, QStringLiteral("2"));
        ASSERT_TRUE(chartrules::insertReplicas(conn(), saved, candidates, false).ok);
        ASSERT_TRUE(t.commit());
    }
    Cursor copy;
    ASSERT_TRUE(conn().exec(QStringLiteral("SELECT crangocont, cdescripci, nnivelcont, nmtodebito, cauxiliarc, cpresupue,"
                                           " crevaluaco, ccodmoneda, ccodsucurs, nporcaplic FROM cocatalogo WHERE ccuentacon = ?"),
                            {candidates[0].code}, &copy));
    ASSERT_EQ(copy.rowCount(), 1);
    EXPECT_EQ(copy.value(0, 0).toString(), "G1");
    EXPECT_EQ(copy.value(0, 1).toString(), "Cuenta 5-5001-01-01-0001");
    EXPECT_EQ(copy.value(0, 2).toInt(), 5);
    EXPECT_EQ(copy.value(0, 3).toDecimal(), Decimal(7));
    EXPECT_EQ(copy.value(0, 4).toString() + copy.value(0, 5).toString() + copy.value(0, 6).toString(), "SS2");
    EXPECT_EQ(copy.value(0, 7).toString(), "001");
    EXPECT_EQ(copy.value(0, 8).toString(), "");
    EXPECT_EQ(copy.value(0, 9).toDecimal(), Decimal(100)) << "the percentage is not copied";
    EXPECT_EQ(flags(QStringLiteral("5-5003-02-01-0001")), "S/N/3") << "the existing account is left alone";
}

// A save inserts every column of the screen; a change assigns only what may change.
TEST_P(ChartRulesTest, ValuesOfASave) {
    chartrules::AccountFields f;
    f.code = QStringLiteral(" 1-101-05-11 ");
    f.range = QStringLiteral("A1 ");
    f.description = QStringLiteral("  Caja general ");
    f.englishDescription = QStringLiteral("Cash");
    f.level = 4;
    f.currency = QStringLiteral("001");
    f.withTaxSwitch = true;
    f.withPercentage = true;
    f.cparcalren = kN;
    f.percentage = *Decimal::parse(u"55.555");

    auto columns = [](const ColumnValues& v) {
        QStringList out;
        for (const auto& [c, value] : v) out << c;
        return out;
    };
    const ColumnValues insert = chartrules::insertValues(f);
    EXPECT_EQ(columns(insert).join(u','),
              "ccuentacon,cdescripci,cdescringl,nmtodebito,nmtocredit,ndebmesant,cctaactiva,ncremesant,cpresupue,cauxiliarc,"
              "nnivelcont,crangocont,crevaluaco,ccodmoneda,ccodsucurs,chistorica,cutidispor,cctaconref,ccentrocos,cparcalren,"
              "nporcaplic");
    QStringList marks;
    Params params;
    for (const auto& [c, value] : insert) { marks << QStringLiteral("?"); params.push_back(value); }
    ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO cocatalogo (%1) VALUES (%2)").arg(columns(insert).join(u','), marks.join(u',')),
                            params))
        << conn().lastError().toStdString();
    Cursor row;
    ASSERT_TRUE(conn().exec(QStringLiteral("SELECT ccuentacon, cdescripci, crangocont, nporcaplic FROM cocatalogo"), {}, &row));
    EXPECT_EQ(row.value(0, 0).toString(), "1-101-05-11");
    EXPECT_EQ(row.value(0, 1).toString(), "Caja general");
    EXPECT_EQ(row.value(0, 2).toString(), "A1");
    EXPECT_EQ(row.value(0, 3).toDecimal(), Decimal(100)) << "the tax option stands at No";

    f.cparcalren = kS;
    const ColumnValues update = chartrules::updateAssignments(f);
    EXPECT_EQ(columns(update).join(u','),
              "cdescripci,cdescringl,crevaluaco,ccodmoneda,cpresupue,cctaactiva,chistorica,cutidispor,cctaconref,ccentrocos,"
              "cparcalren,nporcaplic");
    EXPECT_EQ(update.back().second.toDecimal(), *Decimal::parse(u"55.56"));

    f.withTaxSwitch = false;
    f.withPercentage = false;
    EXPECT_FALSE(columns(chartrules::updateAssignments(f)).contains(QStringLiteral("nporcaplic")));
    EXPECT_FALSE(columns(chartrules::insertValues(f)).contains(QStringLiteral("cparcalren")));
}

// Client "E048": the search window shows the preliminary balance by the nature of the
// range, D (memo accounts on the debit side) as debits minus credits like A, G and K;
// only preliminary rows whose range and account exist are offered.
TEST_P(ChartRulesTest, PreliminaryBalanceFollowsTheNatureOfTheRange) {
    ScriptedDialogs dialogs;
    DialogsInstaller installed(dialogs);
    range(QStringLiteral("A1"), QStringLiteral("1-"), QStringLiteral("1-999-99-99"));
    range(QStringLiteral("D1"), QStringLiteral("8-"), QStringLiteral("8-999-99-99"));
    range(QStringLiteral("H1"), QStringLiteral("9-"), QStringLiteral("9-999-99-99"));
    for (const char* code : {"1-101-05-", "8-100-01-", "9-100-01-"})
        account(QString::fromLatin1(code), QString::fromLatin1(code)[0] == u'1' ? QStringLiteral("A1")
                                           : QString::fromLatin1(code)[0] == u'8' ? QStringLiteral("D1")
                                                                                  : QStringLiteral("H1"),
                kS, 3);

    auto lookupRows = [this](bool e048) {
        chartrules::ChartLookup l;
        EXPECT_TRUE(chartrules::chartLookup(conn(), e048, kMask, &l));
        BUSQUEDAS s;
        s.prp_nombtabla = l.table;
        s.prp_tiposbusq = l.columns;
        s.prp_encabezados = l.headers;
        s.prp_anchos = l.widths;
        s.prp_columnas = l.columnCount;
        s.prp_campollave = l.key;
        s.prp_titbusqueda = l.title;
        s.prp_mascaras = l.masks;
        EXPECT_TRUE(s.init());
        EXPECT_EQ(s.windowTitle(), "Buscar Cuentas Contables");
        QStringList out;
        const Cursor& r = s.rows();
        for (int i = 0; i < r.rowCount(); ++i) {
            QStringList cells;
            for (int k = 0; k < l.columnCount; ++k) {
                const Value v = r.value(i, k);
                cells << (v.isNumeric() ? v.toDecimal().toString(2) : v.toString());
            }
            out << cells.join(u'|');
        }
        return out;
    };

    EXPECT_EQ(lookupRows(false), (QStringList{"1-101-05-|Cuenta 1-101-05-|Moneda local|A1",
                                              "8-100-01-|Cuenta 8-100-01-|Moneda local|D1",
                                              "9-100-01-|Cuenta 9-100-01-|Moneda local|H1"}));
    EXPECT_EQ(lookupRows(true), (QStringList{"1-101-05-|Cuenta 1-101-05-|0.00|Moneda local|A1",
                                             "8-100-01-|Cuenta 8-100-01-|0.00|Moneda local|D1",
                                             "9-100-01-|Cuenta 9-100-01-|0.00|Moneda local|H1"}))
        << "no preliminary posting yet";

    // Previous 100 / 30, month 20 / 50 on every row; one row of a missing range and one of
    // a missing account are not offered.
    for (const char* row : {"1-101-05-|A1", "8-100-01-|D1", "9-100-01-|H1", "1-101-06-|A1", "8-100-02-|X9"}) {
        const QStringList p = QString::fromLatin1(row).split(u'|');
        ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO copreliminar (ccuentacon, crangocont, ndebmesant, ncremesant,"
                                               " nmtodebito, nmtocredit) VALUES (?, ?, ?, ?, ?, ?)"),
                                {p[0], p[1], Decimal(100), Decimal(30), Decimal(20), Decimal(50)}));
    }
    EXPECT_EQ(lookupRows(true), (QStringList{"1-101-05-|Cuenta 1-101-05-|40.00|Moneda local|A1",
                                             "8-100-01-|Cuenta 8-100-01-|40.00|Moneda local|D1",
                                             "9-100-01-|Cuenta 9-100-01-|-40.00|Moneda local|H1"}));
    EXPECT_TRUE(dialogs.empty()) << dialogs.texts().join(u'\n').toStdString();
}
