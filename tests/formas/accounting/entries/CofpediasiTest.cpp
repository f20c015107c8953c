// The journal-entry editor cofpediasi driven as the user drives it: the date rules, the
// numbering, the lines grid and its keys (the balancing line, the refused zero line,
// deleting lines), the description split, posting one entry, the faults it guards
// against (a line on an account the chart lost, an entry posted by someone else while it
// was open, a distribution that would unbalance the entry) and the printout.
#include "Keys.h"
#include "ScriptedDialogs.h"
#include "TestDb.h"

#include "clases/controls/checkboxqx.h"
#include "clases/controls/clseditbox.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/txtdetalle.h"
#include "clases/controls/txtfechas.h"
#include "clases/controls/txttexcarc.h"
#include "clases/forms/FieldValid.h"
#include "clases/print/ReportDestination.h"
#include "clases/search/BUSQUEDAS.h"
#include "formas/accounting/entries/JournalEntryWriter.h"
#include "formas/accounting/entries/cofpediasi.h"
#include "formas/accounting/entries/cofpediasiDate.h"
#include "formas/accounting/entries/cofpediasiModel.h"
#include "formas/accounting/entries/cofpediasiPrint.h"
#include "formas/accounting/entries/cofpinfasi.h"
#include "formas/accounting/entries/cofpmonext.h"
#include "formas/accounting/entries/cofpmodcco.h"
#include "reports/ReportEngine.h"
#include "services/GlobalState.h"

#include <QApplication>
#include <QLineEdit>
#include <QDir>
#include <QHeaderView>
#include <QKeyEvent>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

const QString kOption = QStringLiteral("0102003");
const QDate kToday(2024, 3, 15);
using G = MaintenanceGroup;

Decimal d(const char* text) { return Decimal::fromString(QString::fromLatin1(text)); }

// The chart under the mask "9-999-99-99": two branches; 1-101-05-20 distributes its
// amount over other accounts.
struct ChartRow { const char* code; const char* posting; const char* description; };
const ChartRow kChart[] = {
    {"1-   -  -", "N", "Activo"},          {"1-101-  -", "N", "Disponible"},
    {"1-101-05-", "N", "Caja"},            {"1-101-05-11", "S", "Caja general"},
    {"1-101-05-12", "S", "Caja chica"},    {"1-101-05-13", "S", "Caja de ventanilla"},
    {"1-101-05-14", "S", "Caja de oficina"}, {"1-101-05-20", "S", "Gastos por distribuir"},
    {"2-   -  -", "N", "Pasivo"},          {"2-201-  -", "N", "Obligaciones"},
    {"2-201-01-", "N", "Depósitos"},       {"2-201-01-01", "S", "Ahorro a la vista"},
    {"2-201-01-02", "S", "Ahorro a plazo"},
};

// A line of an entry as stored: account, side, amount, document, detail.
struct StoredLine {
    QString account, kind;
    Decimal amount;
    QString document = QStringLiteral(" "), detail = QStringLiteral(" ");
};

// The text of a PDF as pdftotext lays it out.
QString pdfText(const QString& path) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return QStringLiteral("<pdftotext failed>");
    return QString::fromUtf8(p.readAllStandardOutput()).simplified();
}

// Where reports go in these tests: the preview renders the report to a PDF file.
class PdfDestination : public ReportDestination {
public:
    QString pdf;
    QStringList layouts;
    std::vector<int> rows;
    QString text;
    std::optional<Choice> choose(const QString&, QWidget*) override { return Choice{}; }
    bool preview(const Job& job, QWidget*, QString* error) override {
        layouts << job.layout.name;
        rows.push_back(job.cursor.rowCount());
        if (!renderToPdf(job.layout, job.cursor, job.variables, pdf, error)) return false;
        text = pdfText(pdf);
        return true;
    }
    bool print(const Job&, const QString&, int, QString*) override { return false; }
};

// Runs `f` on the next modal dialog of type T that opens (or closes whatever opened).
// A modal dialog still open five seconds later is closed, so a test never hangs.
template <class T>
void onNextModal(std::function<void(T*)> f) {
    QTimer::singleShot(0, [f] {
        QWidget* w = QApplication::activeModalWidget();
        if (auto* dialog = qobject_cast<T*>(w)) f(dialog);
        else if (auto* other = qobject_cast<QDialog*>(w)) other->reject();
    });
    QTimer::singleShot(5000, [] {
        if (auto* w = qobject_cast<QDialog*>(QApplication::activeModalWidget())) w->reject();
    });
}

void sendKey(QWidget* w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(w, &press);
}

// The screen and its controls, found by objectName.
struct Screen {
    std::unique_ptr<cofpediasi> form = std::make_unique<cofpediasi>();
    cofpediasiGroup* grp = form->findChild<cofpediasiGroup*>("Cmgmantedetalle1");
    cmbingrsql* type = form->findChild<cmbingrsql*>("CmbTipAsie");
    txttexcarc* number = form->findChild<txttexcarc*>("TxtNumAsie");
    txtfechas* date = form->findChild<txtfechas*>("TxtFecAsie");
    cmbingrsql* status = form->findChild<cmbingrsql*>("CmbEstAsie");
    clseditbox* description = form->findChild<clseditbox*>("EdtDesAsie");
    txtdetalle* difference = form->findChild<txtdetalle*>("txtdiferenc");
    txtdetalle* lineCount = form->findChild<txtdetalle*>("txtnumlinea");
    QPushButton* apply = form->findChild<QPushButton*>("cmdaplicar");
    cofpediasiLines* grid = form->findChild<cofpediasiLines*>("GrdDetAsie");

    bool click(int button) {
        QPushButton* b = grp->button(button);
        if (!b->isEnabled()) return false;
        b->click();
        return true;
    }
    Cursor& lines() { return form->curdetasie_0004(); }
    QAbstractItemModel* model() { return grid->model(); }
    // A cell committed as the cell editor commits it.
    bool set(int row, const QString& field, const QString& text) {
        return model()->setData(model()->index(row, grid->columnOf(field)), text, Qt::EditRole);
    }
    Decimal value(int row, const char* field) { return lines().value(row, QString::fromLatin1(field)).toDecimal(); }
    QString text(int row, const char* field) { return lines().value(row, QString::fromLatin1(field)).toString(); }
    // Puts the cell cursor on a cell and presses a key there.
    void keyAt(int row, const QString& field, int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        grid->setCurrentLine(row, field);
        sendKey(grid, key, mods);
    }
    // A line typed into the current (last) line: account and one side.
    void typeLine(int row, const char* account, const char* debit, const char* credit) {
        set(row, "ccuentacon", QString::fromLatin1(account));
        if (*debit) set(row, "nmontodebe", QString::fromLatin1(debit));
        if (*credit) set(row, "nmontohabe", QString::fromLatin1(credit));
    }
};

class CofpediasiTest : public DbTest {
protected:
    ScriptedDialogs dialogs;
    DialogsInstaller installed{dialogs};

    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        signIn("CONTA");
        auto& g = globalsForUpdate();
        g.vpbc_codiopcion = kOption + "    ";
        g.vpbcnomfor = "cofpediasi";
        g.vpbc_detaaplica = "Editor de Asientos";
        g.vpbdfechahoy = kToday;
        g.velnor.ntipoperio = 1;
        for (int level = 1; level <= 5; ++level)
            ASSERT_TRUE(conn().exec("INSERT INTO gederechos (ccodigousu, ccodopcion, nnivelder) VALUES (?, ?, ?)",
                                    {"CONTA", kOption, level}));
        ASSERT_TRUE(conn().exec("INSERT INTO geadminusu (ccodigousu, cnomusuari) VALUES ('CONTA', 'Contador General')"));
        ASSERT_TRUE(conn().exec("UPDATE coparametr SET cmascaraco = '9-999-99-99', cmesconact = '03', cmescierre = '12',"
                                " ciniperiod = '2024', cfinperiod = '2024', ciniperpre = '2024', cfinperpre = '2024',"
                                " cmespresup = '03', cactivafec = 'S', cactivartc = 'N', cmonelocal = '001',"
                                " cordpartac = 'N', cutiasifor = 'N'"));
        for (const ChartRow& r : kChart)
            ASSERT_TRUE(conn().exec("INSERT INTO cocatalogo (ccuentacon, cdescripci, cauxiliarc, crangocont, ccodmoneda,"
                                    " cutidispor) VALUES (?, ?, ?, 'A1', '001', ?)",
                                    {QString::fromLatin1(r.code), QString::fromUtf8(r.description),
                                     QString::fromLatin1(r.posting),
                                     QString::fromLatin1(r.code) == "1-101-05-20" ? "S" : "N"}))
                << conn().lastError().toStdString();
        ASSERT_TRUE(conn().exec("INSERT INTO cotipasien (ctipasient, cdesasien, nconsecuti, cmanconsec, cutilconta)"
                                " VALUES ('001', 'Diario', 123, 'S', 'N'), ('002', 'Manual', 0, 'N', 'N')"));
    }

    void addEntry(const QString& type, const QString& number, const std::vector<StoredLine>& lines,
                  const QString& status = "N", const QDate& date = kToday, const QString& foreign = "N",
                  const QString& automodif = "N") {
        ASSERT_TRUE(conn().exec("INSERT INTO coasientos (cnumasient, cdescrip01, cdescrip02, dfechaasie, cstatusasi,"
                                " cmarcadoas, cusuariosi, ctipasient, dfechacrea, casieforan, cautomodif)"
                                " VALUES (?, ?, '', ?, ?, 'N', 'CONTA', ?, ?, ?, ?)",
                                {number, QStringLiteral("Asiento ") + number, QDateTime(date, QTime(9, 0)), status, type,
                                 QDateTime(date, QTime(9, 0)), foreign, automodif}))
            << conn().lastError().toStdString();
        for (const StoredLine& l : lines)
            ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO %1 (cnumasient, ccuentacon, ctipomovim, nmontomovi,"
                                                   " cdocurefer, cdetalleli, ctipasient, ntipocambi, cidasociad,"
                                                   " ccodcentro) VALUES (?, ?, ?, ?, ?, ?, ?, 1, '', ' ')")
                                        .arg(JournalEntryWriter::lineTable(status)),
                                    {number, l.account, l.kind, l.amount, l.document, l.detail, type}))
                << conn().lastError().toStdString();
    }

    std::unique_ptr<Screen> open() {
        auto s = std::make_unique<Screen>();
        EXPECT_TRUE(s->grp && s->type && s->number && s->date && s->description && s->grid && s->apply);
        EXPECT_TRUE(s->form->start()) << dialogs.texts().join('|').toStdString();
        return s;
    }

    // The stored lines of an entry in a table, as "account kind amount".
    QStringList storedLines(const QString& table, const QString& number, const QString& type = "001") {
        Cursor c;
        conn().exec(QStringLiteral("SELECT ccuentacon, ctipomovim, nmontomovi FROM %1 WHERE ctipasient = ? AND"
                                   " cnumasient = ? ORDER BY ctipomovim DESC, ccuentacon, nmontomovi")
                        .arg(table),
                    {type, number}, &c);
        QStringList out;
        for (int r = 0; r < c.rowCount(); ++r)
            out << c.value(r, 0).toString() + u' ' + c.value(r, 1).toString() + u' ' + c.value(r, 2).toDecimal().toString(2);
        return out;
    }
    Value counter(const QString& type) {
        return conn().scalar("SELECT nconsecuti FROM cotipasien WHERE ctipasient = ?", {type});
    }
};

// ---------------------------------------------------------------------------- dates

// The current period follows cmesconact in its fiscal year; saving accepts dates from its
// first day on, posting only inside it.
TEST_P(CofpediasiTest, DateCheckFollowsTheCurrentPeriod) {
    const struct {
        const char* month;
        QDate date;
        bool saving, posting;
        const char* messagePart;
    } cases[] = {
        {"03", QDate(2024, 2, 28), false, false, "Sólo se pueden incluir asientos con fechas mayor o igual a 01/03/2024 00:00:00."},
        {"03", QDate(2024, 3, 1), true, true, ""},
        {"03", QDate(2024, 3, 31), true, true, ""},
        {"03", QDate(2024, 4, 15), true, false,
         "Sólo se pueden aplicar asientos con fechas entre el 01/03/2024 00:00:00 y el 31/03/2024 23:59:59."},
        {"03", QDate(2023, 3, 15), false, false, "período contable ya cerrado"},
        {"10", QDate(2023, 10, 15), true, true, ""},   // October falls in the first fiscal year
        {"10", QDate(2023, 9, 30), false, false, "01/10/2023 00:00:00"},
    };
    ASSERT_TRUE(conn().exec("UPDATE coparametr SET cmescierre = '09', ciniperiod = '2023', cfinperiod = '2024'"));
    for (const auto& c : cases) {
        ASSERT_TRUE(conn().exec("UPDATE coparametr SET cmesconact = ?", {c.month}));
        for (bool posting : {false, true}) {
            const auto v = cofpediasiDate::validar_fecha(conn(), c.date, posting, 1, "Editor de Asientos");
            EXPECT_EQ(v.ok, posting ? c.posting : c.saving) << c.month << " " << c.date.toString().toStdString();
            if (!v.ok) {
                EXPECT_EQ(v.title, "Editor de Asientos");
                EXPECT_EQ(v.icon, Dialogs::Icon::Stop);
                if (posting || !c.saving) {
                    EXPECT_TRUE(v.message.contains(QString::fromUtf8(c.messagePart))) << v.message.toStdString();
                }
            }
        }
    }
}

// On the screen: leaving the date box with a date of a closed period is refused, a save
// with it is refused, and with coparametr.cnofechsup "S" a date after the working date
// is put back to the working date.
TEST_P(CofpediasiTest, DateBoxRefusesClosedPeriodsAndFutureDates) {
    auto s = open();
    ASSERT_TRUE(s->click(G::New));
    dialogs.clear();
    s->date->setDate(QDate(2024, 2, 10));
    EXPECT_FALSE(runValid(s->date));
    EXPECT_TRUE(dialogs.last().text.startsWith("La fecha del asiento contable corresponde a un período contable ya cerrado. \n"));
    EXPECT_EQ(dialogs.last().title, "Editor de Asientos");

    s->description->setValor("Cierre de caja");
    s->typeLine(0, "1-101-05-11", "10.00", "");
    const QString before = testdb::snapshot(conn());
    EXPECT_TRUE(s->click(G::Save));
    EXPECT_EQ(s->grp->mode(), G::Mode::New) << "refused: still creating";
    EXPECT_EQ(testdb::snapshot(conn()), before);

    // A date after the working date: allowed until the installation says otherwise.
    s->date->setDate(QDate(2024, 3, 20));
    EXPECT_TRUE(runValid(s->date));
    s->click(G::Cancel);
    ASSERT_TRUE(conn().exec("UPDATE coparametr SET cnofechsup = 'S'"));
    auto t = open();
    ASSERT_TRUE(t->click(G::New));
    dialogs.clear();
    t->date->setDate(QDate(2024, 3, 20));
    EXPECT_FALSE(runValid(t->date));
    EXPECT_EQ(dialogs.last().text, "La fecha del movimiento no puede ser mayor a la fecha del sistema.");
    EXPECT_EQ(dialogs.last().title, "Mensaje del sistema");
    EXPECT_EQ(t->date->date(), kToday);
}

// ---------------------------------------------------------------------------- opening

// The screen does not open without entry types or with a parameter missing.
TEST_P(CofpediasiTest, OpeningNeedsTypesAndParameters) {
    const struct {
        const char* change;
        const char* message;
    } cases[] = {
        {"UPDATE coparametr SET cactivartc = ''", "Debe verificar los parámetros del nucleo de contabilidad"},
        {"UPDATE coparametr SET cmescierre = ''", "Debe verificar los parámetros del nucleo de contabilidad"},
        {"DELETE FROM cotipasien", "Debe ingresar los tipos de asiento de contabilidad"},
    };
    for (const auto& c : cases) {
        Transaction t(conn());
        ASSERT_TRUE(conn().exec(QString::fromLatin1(c.change)));
        cofpediasi screen;
        dialogs.clear();
        EXPECT_FALSE(screen.start()) << c.change;
        EXPECT_EQ(dialogs.texts(), QStringList({QString::fromUtf8(c.message)})) << c.change;
        EXPECT_EQ(dialogs.last().title, "Mensaje de error");
        t.rollback();
    }
}

// ---------------------------------------------------------------------------- numbering

// An automatic type shows its counter; the save takes the counter as it stands then (a
// colleague may have used the number meanwhile) and raises it. A counter already used
// empties the number, and the save is refused.
TEST_P(CofpediasiTest, AutomaticNumberIsDrawnAtSave) {
    auto s = open();
    ASSERT_TRUE(s->click(G::New));
    EXPECT_EQ(s->type->value().toString(), "001");
    EXPECT_EQ(s->number->value(), "0000000123");
    EXPECT_FALSE(s->number->isEnabled());
    EXPECT_TRUE(dialogs.anyContains("Desea Importar el Asiento")) << "the import offer, answered No";
    s->description->setValor("Depósito de ahorro");
    s->typeLine(0, "1-101-05-11", "100.00", "");
    s->keyAt(0, "ccuentacon", Qt::Key_Insert);   // a line that balances
    ASSERT_EQ(s->lines().rowCount(), 2);
    s->set(1, "ccuentacon", "2-201-01-01");
    // Another workstation saves entry 123 of the type meanwhile.
    addEntry("001", "0000000123", {{"1-101-05-11", "DB", d("1.00")}, {"2-201-01-01", "CR", d("1.00")}});
    ASSERT_TRUE(conn().exec("UPDATE cotipasien SET nconsecuti = 124 WHERE ctipasient = '001'"));
    dialogs.clear();
    ASSERT_TRUE(s->click(G::Save));
    EXPECT_EQ(s->grp->mode(), G::Mode::Browse) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(storedLines("codesgnoapli", "0000000124"),
              QStringList({"1-101-05-11 DB 100.00", "2-201-01-01 CR 100.00"}));
    EXPECT_EQ(counter("001").toInt(), 125);
    EXPECT_EQ(s->number->value(), "0000000124") << "the saved entry is shown";
    EXPECT_EQ(dialogs.last().text, "Desea imprimir el asiento") << "the print offer, answered No";
    EXPECT_EQ(conn().scalar("SELECT cusuariosi || casieforan || cmarcadoas || cstatusasi FROM coasientos"
                            " WHERE cnumasient = '0000000124'").toString(),
              "CONTANNN");

    // The counter now points at a number in use.
    ASSERT_TRUE(conn().exec("UPDATE cotipasien SET nconsecuti = 124 WHERE ctipasient = '001'"));
    auto t = open();
    dialogs.clear();
    ASSERT_TRUE(t->click(G::New));
    EXPECT_EQ(dialogs.texts(), QStringList({"El asiento contable ya existe"}));
    EXPECT_EQ(dialogs.last().title, "Mensaje");
    EXPECT_TRUE(t->number->value().isEmpty());
    t->description->setValor("Otro");
    t->typeLine(0, "1-101-05-11", "5.00", "");
    const QString before = testdb::snapshot(conn());
    t->click(G::Save);
    EXPECT_EQ(dialogs.last().text, "Debe ingresar el número del Asiento");
    EXPECT_EQ(testdb::snapshot(conn()), before);
}

// A type numbered by hand takes the typed number padded to ten digits, and its counter
// still rises.
TEST_P(CofpediasiTest, HandNumberIsPaddedAndStillRaisesTheCounter) {
    auto s = open();
    ASSERT_TRUE(s->click(G::New));
    s->type->setValue("002");
    s->form->chooseType();
    EXPECT_EQ(s->number->value(), "0000000000");
    EXPECT_TRUE(s->number->isEnabled());
    s->number->setValue("123");
    EXPECT_TRUE(runValid(s->number));
    s->description->setValor("Ajuste");
    s->typeLine(0, "1-101-05-12", "", "7.50");
    s->keyAt(0, "ccuentacon", Qt::Key_Insert);
    s->set(1, "ccuentacon", "11010511");
    EXPECT_EQ(s->value(1, "nmontodebe"), d("7.50"));
    ASSERT_TRUE(s->click(G::Save));
    EXPECT_EQ(storedLines("codesgnoapli", "0000000123", "002"),
              QStringList({"1-101-05-11 DB 7.50", "1-101-05-12 CR 7.50"}));
    EXPECT_EQ(counter("002").toInt(), 1);

    // The same number again is refused when the box is left.
    ASSERT_TRUE(s->click(G::New));
    s->type->setValue("002");
    s->form->chooseType();
    s->number->setValue("123");
    dialogs.clear();
    EXPECT_FALSE(runValid(s->number));
    EXPECT_EQ(dialogs.last().text, "El asiento contable ya existe");
    EXPECT_TRUE(s->number->value().isEmpty());
}

// ---------------------------------------------------------------------------- lines

// Enter in the detail of the last line adds a line that copies its document and detail
// and balances the entry; with the entry balanced the new line has no amount, and the
// next addition is refused until it gets one.
TEST_P(CofpediasiTest, EnterOnTheLastDetailAddsTheBalancingLine) {
    auto s = open();
    ASSERT_TRUE(s->click(G::New));
    s->typeLine(0, "1-101-05-11", "150.00", "");
    s->set(0, "cdocurefer", "F-1");
    s->keyAt(0, "ccuentacon", Qt::Key_Insert);
    ASSERT_EQ(s->lines().rowCount(), 2);
    EXPECT_EQ(s->value(1, "nmontohabe"), d("150.00"));
    EXPECT_EQ(s->text(1, "cdocurefer"), "F-1");
    s->set(1, "ccuentacon", "2-201-01-01");
    s->set(1, "nmontohabe", "100.00");
    s->set(1, "cdocurefer", "F-2");
    s->set(1, "cdetalleli", "Cobro de cuota");
    EXPECT_EQ(s->difference->value(), d("50.00"));

    s->keyAt(1, "cdetalleli", Qt::Key_Return);
    ASSERT_EQ(s->lines().rowCount(), 3);
    EXPECT_EQ(s->value(2, "nmontohabe"), d("50.00"));
    EXPECT_EQ(s->value(2, "nmontodebe"), Decimal());
    EXPECT_EQ(s->text(2, "cdocurefer"), "F-2");
    EXPECT_EQ(s->text(2, "cdetalleli"), "Cobro de cuota");
    EXPECT_EQ(s->lines().value(2, "nnumelinea").toInt(), 3);
    EXPECT_EQ(s->grid->currentLine(), 2);
    EXPECT_EQ(s->grid->fieldAt(s->grid->currentIndex().column()), "ccuentacon") << "the new line's first cell";
    EXPECT_EQ(s->difference->value(), Decimal());

    // Balanced: the next line has no amount, and the one after it is refused.
    s->set(2, "ccuentacon", "2-201-01-02");
    s->keyAt(2, "ccuentacon", Qt::Key_Insert);
    ASSERT_EQ(s->lines().rowCount(), 4);
    EXPECT_EQ(s->value(3, "nmontodebe") + s->value(3, "nmontohabe"), Decimal());
    dialogs.clear();
    s->keyAt(3, "ccuentacon", Qt::Key_Insert);
    EXPECT_EQ(s->lines().rowCount(), 4);
    EXPECT_EQ(dialogs.last().text, "Error al ingresar Detalles en el Asiento Cuenta #  Considere diferencias en montos");
    EXPECT_EQ(dialogs.last().title, "Mensaje de Validación");
}

// The user's own path through the cell editors: typing opens the cell's editor, Enter in
// the account cell looks the account up and moves on to the debit, Enter in the debit
// commits it, Insert adds the balancing line, Tab in its account cell with an account
// that does not exist opens the account search.
TEST_P(CofpediasiTest, TypingInTheCellEditors) {
    auto s = open();
    ASSERT_TRUE(s->click(G::New));
    auto typeInto = [&](const QString& keys) {
        QWidget* editor = s->grid->indexWidget(s->grid->currentIndex());
        for (QChar ch : keys) sendKey(editor ? editor : s->grid, ch.unicode(), Qt::NoModifier, QString(ch));
    };
    auto editor = [&] { return s->grid->indexWidget(s->grid->currentIndex()); };
    s->grid->setCurrentLine(0, "ccuentacon");
    sendKey(s->grid, Qt::Key_1, Qt::NoModifier, "1");   // opens the editor with the first digit
    ASSERT_TRUE(editor());
    typeInto("1010511");
    sendKey(editor(), Qt::Key_Return);
    EXPECT_EQ(s->text(0, "ccuentacon"), "11010511");
    EXPECT_EQ(s->text(0, "cdescripci"), "Caja general");
    EXPECT_EQ(s->grid->fieldAt(s->grid->currentIndex().column()), "nmontodebe");

    sendKey(s->grid, Qt::Key_1, Qt::NoModifier, "1");
    ASSERT_TRUE(editor());
    typeInto("50");
    sendKey(editor(), Qt::Key_Return);
    QApplication::processEvents();   // the cell's commit is queued
    EXPECT_EQ(s->value(0, "nmontodebe"), d("150.00"));
    EXPECT_EQ(s->difference->value(), d("150.00"));

    s->grid->setCurrentLine(0, "ccuentacon");
    sendKey(s->grid, Qt::Key_Insert);
    ASSERT_EQ(s->lines().rowCount(), 2);
    EXPECT_EQ(s->value(1, "nmontohabe"), d("150.00"));
    sendKey(s->grid, Qt::Key_2, Qt::NoModifier, "2");
    typeInto("999");
    QString searched;
    onNextModal<BUSQUEDAS>([&](BUSQUEDAS* w) {
        searched = w->windowTitle();
        w->reject();
    });
    sendKey(editor(), Qt::Key_Tab);
    EXPECT_EQ(searched, "Buscar Cuentas Contables");
    EXPECT_EQ(s->text(1, "ccuentacon"), "2999") << "not found: stays as typed";
    EXPECT_EQ(s->grid->fieldAt(s->grid->currentIndex().column()), "ccuentacon") << "back to the line's first cell";
    // Moving on along the line empties an account that does not exist.
    s->grid->setCurrentLine(1, "cdocurefer");
    EXPECT_EQ(s->text(1, "ccuentacon"), "");

    // Closing the screen with a cell still open commits nothing into the closed lines.
    s->form->show();
    s->grid->setCurrentLine(1, "cdetalleli");
    sendKey(s->grid, Qt::Key_A, Qt::NoModifier, "A");
    ASSERT_TRUE(editor());
    s->form->close();
    EXPECT_FALSE(s->form->isVisible());
}

// Real keystrokes on amount cells that are selected but not being edited: the key that
// opens the editor is the amount's first digit (1500 stays 1500.00, not 500.00); typing
// on one side empties the other; Tab through an untouched Haber keeps the Debe.
TEST_P(CofpediasiTest, AmountCellsKeepTheFirstKeyAndTabKeepsTheOtherSide) {
    auto s = open();
    if (!activateWindow(s->form.get())) GTEST_SKIP() << "the platform gives no window the focus";
    ASSERT_TRUE(s->click(G::New));
    ASSERT_TRUE(s->set(0, "ccuentacon", "1-101-05-11"));
    auto typeAt = [&](const char* field, const char* keys) {
        s->grid->setCurrentLine(0, QString::fromLatin1(field));
        s->grid->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        typeOnFocus(QString::fromLatin1(keys));
    };
    typeAt("nmontodebe", "1500");
    pressOnFocus(Qt::Key_Return);
    EXPECT_EQ(s->value(0, "nmontodebe"), d("1500.00"));

    typeAt("nmontohabe", "1234");
    pressOnFocus(Qt::Key_Return);
    EXPECT_EQ(s->value(0, "nmontohabe"), d("1234.00"));
    EXPECT_EQ(s->value(0, "nmontodebe"), Decimal()) << "typed on the other side";

    typeAt("nmontodebe", "5000");
    pressOnFocus(Qt::Key_Tab);   // into Haber's editor
    EXPECT_EQ(s->grid->fieldAt(s->grid->currentIndex().column()), "nmontohabe");
    pressOnFocus(Qt::Key_Tab);   // out of it, nothing typed
    EXPECT_EQ(s->value(0, "nmontodebe"), d("5000.00"));
    EXPECT_EQ(s->value(0, "nmontohabe"), Decimal());
    s->form->close();
}

// Letters typed in an amount cell: Enter or Tab gives the box's message (the cell's
// delegate would keep the editor open without a word) and keeps the editor with what was
// typed, so the user corrects it; the corrected amount is taken.
TEST_P(CofpediasiTest, LettersInAnAmountCellAreTold) {
    auto s = open();
    if (!activateWindow(s->form.get())) GTEST_SKIP() << "the platform gives no window the focus";
    ASSERT_TRUE(s->click(G::New));
    ASSERT_TRUE(s->set(0, "ccuentacon", "1-101-05-11"));
    for (Qt::Key leave : {Qt::Key_Return, Qt::Key_Tab}) {
        SCOPED_TRACE(leave == Qt::Key_Tab ? "Tab" : "Return");
        s->grid->setCurrentLine(0, QStringLiteral("nmontohabe"));
        s->grid->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        dialogs.clear();
        typeOnFocus(QStringLiteral("12a"));
        pressOnFocus(leave);
        QApplication::processEvents();
        EXPECT_EQ(dialogs.texts(), QStringList{"El valor digitado no es un número válido"});
        auto* editor = qobject_cast<QLineEdit*>(s->grid->indexWidget(s->grid->currentIndex()));
        ASSERT_TRUE(editor) << "the cell is still being edited";
        EXPECT_EQ(editor->text(), "12a");
        EXPECT_EQ(QApplication::focusWidget(), editor);
        pressOnFocus(Qt::Key_Backspace);
        pressOnFocus(Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(s->value(0, "nmontohabe"), d("12.00"));
        EXPECT_EQ(dialogs.count(), 1);
    }
    // A click elsewhere is told too; the cell keeps the amount it had.
    s->grid->setCurrentLine(0, QStringLiteral("nmontohabe"));
    s->grid->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    dialogs.clear();
    typeOnFocus(QStringLiteral("7x"));
    QTest::mouseClick(s->description->viewport(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(dialogs.texts(), QStringList{"El valor digitado no es un número válido"});
    EXPECT_EQ(s->value(0, "nmontohabe"), d("12.00"));
    s->form->close();
}

// A line with neither debit nor credit is refused at the save, and nothing is written.
TEST_P(CofpediasiTest, ZeroLineIsRefused) {
    auto s = open();
    ASSERT_TRUE(s->click(G::New));
    s->description->setValor("Asiento sin montos");
    s->set(0, "ccuentacon", "1-101-05-11");
    const QString before = testdb::snapshot(conn());
    dialogs.clear();
    s->click(G::Save);
    EXPECT_EQ(dialogs.texts(),
              QStringList({"Error al ingresar Detalles en el Asiento Cuenta # 1-101-05-11 Considere diferencias en montos"}));
    EXPECT_EQ(dialogs.last().title, "Mensaje de Validación");
    EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Stop);
    EXPECT_EQ(s->grp->mode(), G::Mode::New);
    EXPECT_EQ(testdb::snapshot(conn()), before);
}

// F5 anywhere and Ctrl+Delete in the account cell delete the current line, never the
// only one; the rest are numbered again and the totals follow.
TEST_P(CofpediasiTest, DeletingLinesRenumbersThem) {
    auto s = open();
    ASSERT_TRUE(s->click(G::New));
    sendKey(s->description, Qt::Key_F5);
    s->keyAt(0, "ccuentacon", Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(s->lines().rowCount(), 1) << "the only line stays";
    const char* amounts[] = {"10.00", "20.00", "30.00", "40.00"};
    for (int i = 0; i < 4; ++i) {
        if (i > 0) s->keyAt(i - 1, "ccuentacon", Qt::Key_Insert);
        s->typeLine(i, "1-101-05-11", amounts[i], "");
    }
    ASSERT_EQ(s->lines().rowCount(), 4);
    s->keyAt(1, "ccuentacon", Qt::Key_Delete, Qt::ControlModifier);
    ASSERT_EQ(s->lines().rowCount(), 3);
    EXPECT_EQ(s->grid->totals().vpbn_montodebit, d("80.00"));
    for (int r = 0; r < 3; ++r) EXPECT_EQ(s->lines().value(r, "nnumelinea").toInt(), r + 1);
    EXPECT_EQ(s->value(1, "nmontodebe"), d("30.00"));
    EXPECT_EQ(s->grid->currentLine(), 2) << "the last line becomes current";
    s->grid->setCurrentLine(0, "nmontodebe");
    sendKey(s->description, Qt::Key_F5);
    EXPECT_EQ(s->lines().rowCount(), 2);
    EXPECT_EQ(s->grid->totals().vpbn_montodebit, d("70.00"));
    EXPECT_EQ(s->lineCount->value(), Decimal(2));

    // While browsing the keys do nothing.
    s->click(G::Cancel);
    addEntry("001", "0000000001", {{"1-101-05-11", "DB", d("1.00")}, {"2-201-01-01", "CR", d("1.00")}});
    s->grp->met_actbusqueda({"001", "0000000001"});
    sendKey(s->description, Qt::Key_F5);
    EXPECT_EQ(s->lines().rowCount(), 2);
}

// The description is kept as two parts of 250 characters and shown whole again.
TEST_P(CofpediasiTest, DescriptionIsSplitAt250) {
    const QString first = QString(249, u'a') + u'B';
    const QString second = QString(249, u'c') + u'D';
    auto s = open();
    ASSERT_TRUE(s->click(G::New));
    s->description->setValor(first + second);
    s->typeLine(0, "1-101-05-11", "1.00", "");
    s->keyAt(0, "ccuentacon", Qt::Key_Insert);
    s->set(1, "ccuentacon", "2-201-01-01");
    ASSERT_TRUE(s->click(G::Save));
    Cursor c;
    conn().exec("SELECT cdescrip01, cdescrip02 FROM coasientos WHERE ctipasient = '001' AND cnumasient = '0000000123'", {}, &c);
    ASSERT_EQ(c.rowCount(), 1);
    EXPECT_EQ(c.value(0, 0).toString(), first);
    EXPECT_EQ(c.value(0, 1).toString(), second);
    EXPECT_EQ(s->description->valor(), first + second);
}

// ---------------------------------------------------------------------------- posting

// Posting the entry shown: status "A", its lines only in codesgaplic, and each amount on
// its account and on the three accounts above it.
TEST_P(CofpediasiTest, PostingOneBalancedEntry) {
    addEntry("001", "0000000050", {{"1-101-05-11", "DB", d("100.00")}, {"2-201-01-01", "CR", d("60.00")},
                                   {"2-201-01-02", "CR", d("40.00")}});
    auto s = open();
    EXPECT_EQ(s->number->value(), "0000000050");
    ASSERT_TRUE(s->apply->isEnabled());
    dialogs.answer(Dialogs::Ok);
    s->apply->click();
    EXPECT_EQ(dialogs.texts(), QStringList({"Desea realmente realizar la aplicación del Asiento",
                                            "Aplicación de asiento realizado satisfactoriamente"}));
    EXPECT_EQ(conn().scalar("SELECT cstatusasi || cusuaplica FROM coasientos WHERE cnumasient = '0000000050'").toString(),
              "ACONTA");
    EXPECT_EQ(storedLines("codesgnoapli", "0000000050"), QStringList());
    EXPECT_EQ(storedLines("codesgaplic", "0000000050"),
              QStringList({"1-101-05-11 DB 100.00", "2-201-01-01 CR 60.00", "2-201-01-02 CR 40.00"}));
    for (const char* account : {"1-101-05-11", "1-101-05-", "1-101-  -", "1-   -  -"})
        EXPECT_EQ(conn().scalar("SELECT nmtodebito FROM cocatalogo WHERE ccuentacon = ?", {account}).toDecimal(),
                  d("100.00")) << account;
    EXPECT_EQ(conn().scalar("SELECT nmtocredit FROM cocatalogo WHERE ccuentacon = '2-201-01-01'").toDecimal(), d("60.00"));
    for (const char* account : {"2-201-01-", "2-201-  -", "2-   -  -"})
        EXPECT_EQ(conn().scalar("SELECT nmtocredit FROM cocatalogo WHERE ccuentacon = ?", {account}).toDecimal(),
                  d("100.00")) << account;
    EXPECT_EQ(conn().scalar("SELECT nmtodebito FROM cocatalogo WHERE ccuentacon = '1-101-05-12'").toDecimal(), Decimal());
    // The entry is shown posted: browse, search and print only.
    EXPECT_EQ(s->status->value().toString(), "A");
    EXPECT_FALSE(s->apply->isEnabled());
    EXPECT_FALSE(s->grp->button(G::Modify)->isEnabled());
    EXPECT_FALSE(s->grp->button(G::Delete)->isEnabled());
    EXPECT_EQ(s->lines().rowCount(), 3) << "read from codesgaplic";
    QString creator, poster;
    onNextModal<cofpinfasi>([&](cofpinfasi* w) {
        creator = w->findChild<QLineEdit*>("txtcusuariosi")->text();
        poster = w->findChild<QLineEdit*>("txtcusuaplica")->text();
        w->accept();
    });
    s->form->findChild<QPushButton*>("CmdConsult")->click();
    EXPECT_EQ(creator, "CONTA - Contador General");
    EXPECT_EQ(poster, "CONTA - Contador General");
}

// On a new database an entry dated today can be posted on day one: the first run starts
// the books in the working date's month.
TEST_P(CofpediasiTest, NewDatabasePostsAnEntryDatedToday) {
    {
        auto fresh = testdb::make(GetParam());
        Cursor seeded;
        ASSERT_TRUE(fresh->conn->exec("SELECT cmesconact, ciniperiod, cfinperiod, cmescierre, cmespresup FROM coparametr",
                                      {}, &seeded));
        ASSERT_TRUE(conn().exec("UPDATE coparametr SET cmesconact = ?, ciniperiod = ?, cfinperiod = ?, cmescierre = ?,"
                                " cmespresup = ?",
                                {seeded.value(0, 0), seeded.value(0, 1), seeded.value(0, 2), seeded.value(0, 3),
                                 seeded.value(0, 4)}));
    }
    const QDate today = QDate::currentDate();
    globalsForUpdate().vpbdfechahoy = today;
    addEntry("001", "0000000070", {{"1-101-05-11", "DB", d("25.00")}, {"2-201-01-01", "CR", d("25.00")}}, "N", today);
    auto s = open();
    EXPECT_EQ(s->number->value(), "0000000070");
    dialogs.answer(Dialogs::Ok);
    s->apply->click();
    EXPECT_EQ(dialogs.last().text, "Aplicación de asiento realizado satisfactoriamente");
    EXPECT_EQ(conn().scalar("SELECT cstatusasi FROM coasientos WHERE cnumasient = '0000000070'").toString(), "A");
}

// An unbalanced entry, or one dated outside the current month, is not posted, and
// nothing changes.
TEST_P(CofpediasiTest, UnbalancedOrOutOfPeriodEntryIsNotPosted) {
    addEntry("001", "0000000060", {{"1-101-05-11", "DB", d("100.00")}, {"2-201-01-01", "CR", d("99.99")}});
    addEntry("001", "0000000061", {{"1-101-05-11", "DB", d("5.00")}, {"2-201-01-01", "CR", d("5.00")}}, "N",
             QDate(2024, 4, 2));
    auto s = open();
    dialogs.answer(Dialogs::Ok);
    s->apply->click();
    EXPECT_EQ(dialogs.last().text, "Saldos del DB y el CR diferentes - No se puede realizar la aplicación");
    EXPECT_EQ(dialogs.last().title, "Mensaje de Validación");
    EXPECT_EQ(s->difference->value(), d("0.01"));

    ASSERT_TRUE(s->click(G::Next));
    EXPECT_EQ(s->number->value(), "0000000061");
    dialogs.answer(Dialogs::Ok);
    s->apply->click();
    EXPECT_EQ(dialogs.last().text, "Periodo Incorrecto - No se puede realizar la aplicación del Asiento");
    // Cancel on the question posts nothing either.
    ASSERT_TRUE(conn().exec("UPDATE coasientos SET dfechaasie = ? WHERE cnumasient = '0000000061'",
                            {QDateTime(kToday, QTime(9, 0))}));
    const QString moved = testdb::snapshot(conn());
    s->grp->met_actbusqueda({"001", "0000000061"});
    dialogs.clear();
    s->apply->click();
    EXPECT_EQ(dialogs.count(), 1);
    EXPECT_EQ(testdb::snapshot(conn()), moved);
}

// ---------------------------------------------------------------------------- currencies, centres

// A line on an account held in a foreign currency: its amount comes from the
// foreign-currency dialog (foreign amount times the rate), typing over another account's
// amounts empties them, and the line keeps its rate.
TEST_P(CofpediasiTest, ForeignCurrencyLinesGoThroughTheirDialog) {
    ASSERT_TRUE(conn().exec("INSERT INTO comoneda (ccodmoneda, cdescmoned, csigmoneda) VALUES ('002', 'Dólar', 'U')"));
    ASSERT_TRUE(conn().exec("INSERT INTO cotipocambio (ccodmoneda, dfechatipo, ntipocamve, ntipocamco) VALUES"
                            " ('002', ?, 500, 495)", {QDateTime(kToday, QTime(0, 0))}));
    ASSERT_TRUE(conn().exec("INSERT INTO cocatalogo (ccuentacon, cdescripci, cauxiliarc, crangocont, ccodmoneda)"
                            " VALUES ('1-101-05-30', 'Caja en dólares', 'S', 'A1', '002')"));
    auto s = open();
    ASSERT_TRUE(s->click(G::New));
    s->description->setValor("Compra de dólares");
    s->typeLine(0, "1-101-05-11", "10.00", "");
    s->set(0, "ccuentacon", "1-101-05-30");
    EXPECT_EQ(s->value(0, "nmontodebe"), Decimal()) << "another currency: typed again";
    EXPECT_EQ(s->lines().value(0, "lmonedaext").toInt(), 1);

    Decimal shownForeign, shownRate;
    onNextModal<cofpmonext>([&](cofpmonext* w) {
        shownForeign = w->findChild<txtdetalle*>("txtmontoext")->value();
        shownRate = w->findChild<txtdetalle*>("txttipocambio")->value();
        w->findChild<txtdetalle*>("txtmontoext")->setValue(d("200.00"));
        w->aceptar();
    });
    s->grid->setCurrentLine(0, "nmontodebe");
    sendKey(s->grid, Qt::Key_2, Qt::NoModifier, "2");   // typing on a foreign-currency line
    EXPECT_EQ(shownForeign, Decimal());
    EXPECT_EQ(shownRate, d("500.00")) << "the day's selling rate";
    EXPECT_EQ(s->value(0, "nmontodebe"), d("100000.00"));
    EXPECT_EQ(s->value(0, "ntipocambi"), d("500.00"));

    // A right click shows the line's foreign amount; cancelled, the line stays.
    onNextModal<cofpmonext>([&](cofpmonext* w) {
        shownForeign = w->findChild<txtdetalle*>("txtmontoext")->value();
        w->reject();
    });
    s->grid->cellMenu(0, "nmontodebe");
    EXPECT_EQ(shownForeign, d("200.00"));
    EXPECT_EQ(s->value(0, "nmontodebe"), d("100000.00"));

    s->keyAt(0, "ccuentacon", Qt::Key_Insert);
    s->set(1, "ccuentacon", "2-201-01-01");
    ASSERT_TRUE(s->click(G::Save)) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(conn().scalar("SELECT ntipocambi FROM codesgnoapli WHERE ccuentacon = '1-101-05-30'").toDecimal(),
              d("500.00"));
    EXPECT_EQ(conn().scalar("SELECT ntipocambi FROM codesgnoapli WHERE ccuentacon = '2-201-01-01'").toDecimal(),
              Decimal(1));
}

// With cost centres in use, a line with a centre takes only the accounts listed for it,
// in the look-up, the line check and the account search; choosing a centre for a line
// that has an account asks whether to empty it.
TEST_P(CofpediasiTest, CostCentreRestrictsTheAccounts) {
    ASSERT_TRUE(conn().exec("INSERT INTO cocentcdep (ccodcentro, cdescentro) VALUES ('0001', 'Administración')"));
    ASSERT_TRUE(conn().exec("INSERT INTO codistcdep1 (ccodcentro, cmodifbanc) VALUES ('0001', 'S')"));
    ASSERT_TRUE(conn().exec("UPDATE cocatalogo SET ccentrocos = 'S' WHERE ccuentacon IN ('1-101-05-11', '1-101-05-12')"));
    ASSERT_TRUE(conn().exec("INSERT INTO codisdptcd (ccodcentro, ccuentadis) VALUES ('0001', '1-101-05-11')"));
    auto s = open();
    EXPECT_TRUE(s->form->settings().prp_bcentrocosto);
    EXPECT_FALSE(s->form->settings().prp_utilcencos);
    EXPECT_EQ(s->grid->fieldAt(6), "ccodcentro");
    ASSERT_TRUE(s->click(G::New));
    s->set(0, "ccodcentro", "0001");
    s->typeLine(0, "1-101-05-12", "20.00", "");
    EXPECT_EQ(s->text(0, "cdescripci"), "") << "not listed for the centre";
    dialogs.clear();
    EXPECT_FALSE(s->grid->checkLines());
    EXPECT_EQ(dialogs.last().text, "Error al ingresar Detalles en el Asiento Cuenta # 1-101-05-12 Considere el rango de"
                                   " las cuentas contables de centros de costo o diferencias en montos");
    QStringList listed;
    onNextModal<BUSQUEDAS>([&](BUSQUEDAS* w) {
        for (int r = 0; r < w->rows().rowCount(); ++r) listed << w->rows().value(r, "ccuentacon").toString();
        w->aceptar();
    });
    EXPECT_TRUE(s->grid->searchAccount(0));
    EXPECT_EQ(listed, QStringList({"1-101-05-11"}));
    EXPECT_EQ(s->text(0, "ccuentacon"), "11010511");
    EXPECT_TRUE(s->grid->checkLines());

    dialogs.answer(Dialogs::Yes);
    s->set(0, "ccodcentro", "0001");
    EXPECT_EQ(dialogs.last().text, "La cuenta contable será sustituida por un valor en blanco(vacio)?");
    EXPECT_EQ(dialogs.last().title, "Editor de Asientos");
    EXPECT_EQ(s->text(0, "ccuentacon"), "");

    // Accounting distributing by cost centre: the centre is the first column.
    ASSERT_TRUE(conn().exec("UPDATE codistcdep1 SET cmodifcont = 'S'"));
    auto t = open();
    EXPECT_TRUE(t->form->settings().prp_utilcencos);
    EXPECT_EQ(t->grid->fieldAt(0), "ccodcentro");
}

// Every heading of the lines grid reads whole, the cost centre's among them, whether the
// centre is the last column or (accounting distributing by centre) the first, and the
// columns fit the editor's width.
TEST_P(CofpediasiTest, EveryHeadingOfTheLinesReadsWhole) {
    for (const char* byCentre : {"N", "S"}) {
        SCOPED_TRACE(byCentre);
        ASSERT_TRUE(conn().exec("DELETE FROM codistcdep1"));
        ASSERT_TRUE(conn().exec("INSERT INTO codistcdep1 (ccodcentro, cmodifbanc, cmodifcont) VALUES ('0001', 'S', ?)",
                                {QString::fromLatin1(byCentre)}));
        auto s = open();
        s->form->show();
        QHeaderView* header = s->grid->horizontalHeader();
        ASSERT_EQ(header->count(), 7);
        EXPECT_EQ(s->grid->fieldAt(*byCentre == 'S' ? 0 : 6), "ccodcentro");
        for (int i = 0; i < header->count(); ++i)
            EXPECT_GE(header->sectionSize(i), header->sectionSizeHint(i))
                << s->model()->headerData(i, Qt::Horizontal).toString().toStdString();
        // At the editor's own size the seven columns fit: none is cut at the grid's edge.
        QCoreApplication::processEvents();
        EXPECT_LE(header->length(), s->grid->viewport()->width());
    }
}

// The entry search and the special search (by document) show the entry chosen.
TEST_P(CofpediasiTest, SearchesShowTheChosenEntry) {
    addEntry("001", "0000000001", {{"1-101-05-11", "DB", d("1.00"), "R-1"}, {"2-201-01-01", "CR", d("1.00"), "R-1"}});
    addEntry("001", "0000000002", {{"1-101-05-11", "DB", d("2.00"), "R-2"}, {"2-201-01-01", "CR", d("2.00"), "R-2"}});
    addEntry("002", "0000000007", {{"1-101-05-11", "DB", d("7.00"), "X-7"}, {"2-201-01-01", "CR", d("7.00"), "X-7"}},
             "A");
    auto s = open();
    QString title;
    onNextModal<BUSQUEDAS>([&](BUSQUEDAS* w) {
        title = w->windowTitle();
        w->findChild<QTableView*>("grdbusqueda")->setCurrentIndex(w->findChild<QTableView*>("grdbusqueda")->model()->index(1, 0));
        w->aceptar();
    });
    ASSERT_TRUE(s->click(G::Search));
    EXPECT_EQ(title, "Búsqueda de Asientos Contables");
    EXPECT_EQ(s->number->value(), "0000000002");

    onNextModal<BUSQUEDAS>([&](BUSQUEDAS* w) {
        title = w->windowTitle();
        auto* box = w->findChild<txttexcarc*>("txtbuscar");
        box->setText("X-7");
        w->buscar();
        EXPECT_EQ(w->rows().rowCount(), 1);
        w->aceptar();
    });
    s->form->findChild<QPushButton*>("cmdbusqava")->click();
    EXPECT_EQ(title, "Búsqueda especial de asientos");
    EXPECT_EQ(s->type->value().toString(), "002");
    EXPECT_EQ(s->number->value(), "0000000007");
    EXPECT_EQ(s->lines().rowCount(), 2) << "a posted entry's lines";

    // Without the search right: refused, and recorded.
    ASSERT_TRUE(conn().exec("DELETE FROM gederechos WHERE nnivelder = 4"));
    dialogs.clear();
    s->form->findChild<QPushButton*>("cmdbusqava")->click();
    EXPECT_EQ(dialogs.texts(), QStringList({"No posee derecho de buscar"}));
    EXPECT_EQ(dialogs.last().title, "Mensaje de Derechos de Usuario");
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM gebitacora WHERE caccioneje = '20'").toInt(), 1);
}

// ---------------------------------------------------------------------------- faults

// A line whose account the chart no longer holds is loaded and flagged; the save is
// refused until the account is corrected, so a modification never drops the line.
TEST_P(CofpediasiTest, LineOnAMissingAccountIsKeptUntilCorrected) {
    addEntry("001", "0000000070", {{"1-101-05-11", "DB", d("100.00")}, {"1-101-05-99", "CR", d("40.00")},
                                   {"2-201-01-01", "CR", d("60.00")}});
    auto s = open();
    ASSERT_EQ(s->lines().rowCount(), 3);
    int missing = -1;
    for (int r = 0; r < 3; ++r)
        if (s->lines().value(r, "unknown_account").toInt() == 1) missing = r;
    ASSERT_GE(missing, 0);
    EXPECT_EQ(s->text(missing, "ccuentacon"), "11010599");
    EXPECT_EQ(s->text(missing, "cdescripci"), "*** CUENTA NO EXISTE EN EL CATÁLOGO ***");
    EXPECT_EQ(s->grid->totals().vpbn_diferencia, Decimal()) << "every line counts";

    ASSERT_TRUE(s->click(G::Modify));
    const QString before = testdb::snapshot(conn());
    dialogs.clear();
    s->click(G::Save);
    EXPECT_EQ(dialogs.texts(),
              QStringList({"Error al ingresar Detalles en el Asiento Cuenta # 1-101-05-99 Considere diferencias en montos"}));
    EXPECT_EQ(s->grp->mode(), G::Mode::Modify);
    EXPECT_EQ(testdb::snapshot(conn()), before);

    s->set(missing, "ccuentacon", "1-101-05-12");
    EXPECT_EQ(s->text(missing, "cdescripci"), "Caja chica");
    ASSERT_TRUE(s->click(G::Save));
    EXPECT_EQ(s->grp->mode(), G::Mode::Browse) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(storedLines("codesgnoapli", "0000000070"),
              QStringList({"1-101-05-11 DB 100.00", "1-101-05-12 CR 40.00", "2-201-01-01 CR 60.00"}));
    EXPECT_EQ(conn().scalar("SELECT cusumodifi FROM coasientos WHERE cnumasient = '0000000070'").toString(), "CONTA");
}

// The screen decides modify and delete from the status it loaded; the save and the delete
// check again that the entry is still not posted, and change nothing when it is.
TEST_P(CofpediasiTest, ModifyAndDeleteActOnlyOnAnEntryStillPending) {
    addEntry("001", "0000000080", {{"1-101-05-11", "DB", d("10.00")}, {"2-201-01-01", "CR", d("10.00")}});
    auto s = open();
    ASSERT_TRUE(s->grp->button(G::Modify)->isEnabled());
    ASSERT_TRUE(s->grp->button(G::Delete)->isEnabled());
    ASSERT_TRUE(s->click(G::Modify));
    s->description->setValor("Cambiado");
    // Another workstation posts the entry meanwhile.
    auto other = scratch().openAnother();
    ASSERT_TRUE(other->exec("UPDATE coasientos SET cstatusasi = 'A' WHERE cnumasient = '0000000080'"));
    ASSERT_TRUE(other->exec("INSERT INTO codesgaplic SELECT * FROM codesgnoapli WHERE cnumasient = '0000000080'"));
    ASSERT_TRUE(other->exec("DELETE FROM codesgnoapli WHERE cnumasient = '0000000080'"));
    const QString posted = testdb::snapshot(conn());
    dialogs.clear();
    s->click(G::Save);
    EXPECT_EQ(dialogs.texts(), QStringList({JournalEntryWriter::notPendingMessage({"001", "0000000080"})}));
    EXPECT_EQ(testdb::snapshot(conn()), posted);
    EXPECT_EQ(s->grp->mode(), G::Mode::Modify);
    s->click(G::Cancel);
    EXPECT_EQ(s->status->value().toString(), "A") << "cancel shows the entry as it stands";

    // Delete: loaded as pending, posted before the confirmation is answered.
    addEntry("001", "0000000081", {{"1-101-05-11", "DB", d("3.00")}, {"2-201-01-01", "CR", d("3.00")}});
    s->grp->met_actbusqueda({"001", "0000000081"});
    ASSERT_TRUE(s->grp->button(G::Delete)->isEnabled());
    ASSERT_TRUE(other->exec("UPDATE coasientos SET cstatusasi = 'A' WHERE cnumasient = '0000000081'"));
    const QString before = testdb::snapshot(conn());
    dialogs.clear();
    dialogs.answer(Dialogs::Ok);
    s->click(G::Delete);
    EXPECT_EQ(dialogs.last().text, JournalEntryWriter::notPendingMessage({"001", "0000000081"}));
    EXPECT_EQ(testdb::snapshot(conn()), before);
    EXPECT_FALSE(s->grp->button(G::Delete)->isEnabled()) << "the entry is shown posted";

    // A pending entry is deleted with its lines; the counter is not lowered.
    addEntry("001", "0000000082", {{"1-101-05-11", "DB", d("3.00")}, {"2-201-01-01", "CR", d("3.00")}});
    s->grp->met_actbusqueda({"001", "0000000082"});
    dialogs.answer(Dialogs::Ok);
    ASSERT_TRUE(s->click(G::Delete));
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM coasientos WHERE cnumasient = '0000000082'").toInt(), 0);
    EXPECT_EQ(storedLines("codesgnoapli", "0000000082"), QStringList());
    EXPECT_EQ(counter("001").toInt(), 123);
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM gebitacora WHERE caccioneje = '3'").toInt(), 1);
}

// A foreign entry is never deleted here, and modified only when it allows it.
TEST_P(CofpediasiTest, ForeignEntriesFollowTheirSwitch) {
    addEntry("001", "0000000090", {{"1-101-05-11", "DB", d("1.00")}, {"2-201-01-01", "CR", d("1.00")}}, "N", kToday, "S",
             "N");
    addEntry("001", "0000000091", {{"1-101-05-11", "DB", d("1.00")}, {"2-201-01-01", "CR", d("1.00")}}, "N", kToday, "S",
             "S");
    auto s = open();
    EXPECT_FALSE(s->grp->button(G::Modify)->isEnabled());
    EXPECT_FALSE(s->grp->button(G::Delete)->isEnabled());
    EXPECT_TRUE(s->apply->isEnabled());
    ASSERT_TRUE(s->click(G::Next));
    EXPECT_TRUE(s->grp->button(G::Modify)->isEnabled());
    EXPECT_FALSE(s->grp->button(G::Delete)->isEnabled());
}

// A distribution by percentages gives the rounding remainder to its last share, so the
// entry saved is as balanced as the one typed; one by amounts makes the line's amount,
// and a line whose amount no longer matches its distribution is refused.
TEST_P(CofpediasiTest, DistributionKeepsTheEntryBalanced) {
    auto s = open();
    ASSERT_TRUE(s->click(G::New));
    s->description->setValor("Gastos distribuidos");
    s->typeLine(0, "2-201-01-01", "", "100.00");
    s->keyAt(0, "ccuentacon", Qt::Key_Insert);
    // The new line balances the entry with a debit of 100.00; its account distributes,
    // so accepting the account opens the distribution.
    bool opened = false;
    onNextModal<cofpmodcco>([&](cofpmodcco* w) {
        opened = true;
        w->setKind(1);
        w->addShare("11010511", d("33.33"));
        w->addShare("1-101-05-12", d("33.33"));
        w->addShare("1-101-05-13", d("33.33"));
        EXPECT_FALSE(w->aceptar()) << "99.99 %";
        w->shares().remove(2);
        w->addShare("1-101-05-13", d("33.34"));
        EXPECT_TRUE(w->aceptar());
    });
    s->set(1, "ccuentacon", "1-101-05-20");
    ASSERT_TRUE(opened);
    EXPECT_FALSE(s->text(1, "cnombrcurs").isEmpty());
    EXPECT_TRUE(dialogs.anyContains("suman 99.99"));
    dialogs.clear();
    ASSERT_TRUE(s->click(G::Save)) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(storedLines("codesgnoapli", "0000000123"),
              QStringList({"1-101-05-11 DB 33.33", "1-101-05-12 DB 33.33", "1-101-05-13 DB 33.34",
                           "2-201-01-01 CR 100.00"}));

    // By amounts: the credit becomes the 50.00 of the shares; changed afterwards to 60.00
    // it no longer matches and the save is refused.
    ASSERT_TRUE(s->click(G::New));
    s->description->setValor("Por montos");
    s->typeLine(0, "1-101-05-11", "60.00", "");
    s->keyAt(0, "ccuentacon", Qt::Key_Insert);
    onNextModal<cofpmodcco>([&](cofpmodcco* w) {
        w->setKind(2);
        w->addShare("2-201-01-01", d("30.00"));
        w->addShare("2-201-01-02", d("20.00"));
        w->aceptar();
    });
    s->set(1, "ccuentacon", "1-101-05-20");   // a credit of 60.00 distributed by amounts
    const int distributed = s->lines().rowCount() - 1;   // lines with a distribution go last
    EXPECT_EQ(s->value(distributed, "nmontohabe"), d("50.00"));
    s->set(distributed, "nmontohabe", "60.00");
    const QString before = testdb::snapshot(conn());
    dialogs.clear();
    s->click(G::Save);
    EXPECT_TRUE(dialogs.last().text.contains("deben sumar el monto de la línea, 60.00")) << dialogs.last().text.toStdString();
    EXPECT_EQ(testdb::snapshot(conn()), before);
}

// Importing an entry reversed: its debits become credits and the other way round.
TEST_P(CofpediasiTest, ImportCopiesAnEntryReversed) {
    addEntry("001", "0000000010", {{"1-101-05-11", "DB", d("100.00"), "D-9", "Original"},
                                   {"2-201-01-01", "CR", d("100.00")}});
    auto s = open();
    dialogs.answer(Dialogs::Yes);   // import
    onNextModal<BUSQUEDAS>([](BUSQUEDAS* w) { w->aceptar(); });
    dialogs.answer(Dialogs::Yes);   // reversed
    ASSERT_TRUE(s->click(G::New));
    EXPECT_EQ(s->description->valor(), "Asiento 0000000010");
    ASSERT_EQ(s->lines().rowCount(), 2);
    EXPECT_EQ(s->text(0, "ccuentacon"), "11010511");
    EXPECT_EQ(s->value(0, "nmontohabe"), d("100.00"));
    EXPECT_EQ(s->value(1, "nmontodebe"), d("100.00"));
    EXPECT_EQ(s->text(0, "cdetalleli"), "Original");
    EXPECT_EQ(s->number->value(), "0000000123") << "the new entry keeps its own number";
}

// ---------------------------------------------------------------------------- printing

// The printout of the entry shown, rendered to PDF: its header, its lines and totals;
// summarised, one row per account and side.
TEST_P(CofpediasiTest, PrintShowsTheLinesAndTotals) {
    addEntry("001", "0000000040", {{"1-101-05-11", "DB", d("1250.00"), "F-77", "Pago de cuota"},
                                   {"2-201-01-01", "CR", d("1000.00"), "F-77", "Ahorro"},
                                   {"2-201-01-01", "CR", d("250.00"), "F-78", "Ahorro"}});
    QTemporaryDir dir;
    PdfDestination destination;
    destination.pdf = dir.filePath("asiento.pdf");
    ReportDestination::install(&destination);
    auto s = open();
    dialogs.answer(Dialogs::Yes);   // with the detail of each line
    ASSERT_TRUE(s->click(G::Print));
    ReportDestination::install(nullptr);
    ASSERT_EQ(destination.layouts, QStringList({"coreaside1"})) << dialogs.texts().join('|').toStdString();
    const QString& t = destination.text;
    for (const char* part : {"ASIENTO CONTABLE", "0000000040", "Diario", "15/03/2024", "NO APLICADO", "Contador General",
                             "1-101-05-11 Caja general F-77 Pago de cuota 1,250.00",
                             "2-201-01-01 Ahorro a la vista F-77 Ahorro 1,000.00",
                             "2-201-01-01 Ahorro a la vista F-78 Ahorro 250.00", "Totales 1,250.00 1,250.00"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(part))) << part << "\n" << t.toStdString();
    EXPECT_EQ(s->lines().rowCount(), 3) << "the lines again after printing";

    // No detail, summarised, not in foreign currency: one row per account and side.
    ReportDestination::install(&destination);
    dialogs.answer(Dialogs::No);
    dialogs.answer(Dialogs::Yes);
    dialogs.answer(Dialogs::No);
    ASSERT_TRUE(s->click(G::Print));
    ReportDestination::install(nullptr);
    ASSERT_EQ(destination.layouts.last(), "coreaside2");
    EXPECT_EQ(destination.rows.back(), 2);
    EXPECT_TRUE(destination.text.contains("2-201-01-01 Ahorro a la vista F-77 1,250.00")) << destination.text.toStdString();
    EXPECT_TRUE(destination.text.contains("Totales 1,250.00 1,250.00"));

    // Half page, and the summary in foreign currency.
    s->form->findChild<checkboxqx*>("chkmedpag")->setChecked(true);
    ReportDestination::install(&destination);
    dialogs.answer(Dialogs::Yes);
    ASSERT_TRUE(s->click(G::Print));
    dialogs.answer(Dialogs::No);
    dialogs.answer(Dialogs::Yes);
    dialogs.answer(Dialogs::Yes);
    ASSERT_TRUE(s->click(G::Print));
    ReportDestination::install(nullptr);
    EXPECT_EQ(destination.layouts.mid(2), QStringList({"coreasdmp1", "coreaside4"}));
}

// Every layout of the editor prints the rows it is given: the client-0047 ones with the
// cost centre's description, the summaries with their sums.
TEST_P(CofpediasiTest, EveryLayoutPrintsItsRows) {
    ASSERT_TRUE(conn().exec("INSERT INTO cocentcdep (ccodcentro, cdescentro) VALUES ('0001', 'Administración')"));
    addEntry("001", "0000000040", {{"1-101-05-11", "DB", d("80.00"), "F-1", "Cuota"},
                                   {"2-201-01-01", "CR", d("30.00"), "F-1", "Ahorro"},
                                   {"2-201-01-01", "CR", d("50.00"), "F-2", "Ahorro"}});
    ASSERT_TRUE(conn().exec("UPDATE codesgnoapli SET ccodcentro = '0001' WHERE ccuentacon = '1-101-05-11'"));
    const struct {
        bool detail, halfPage, foreign, client0047, summarised;
        const char* layout;
        int rows;
        const char* part;
    } cases[] = {
        {true, false, false, false, false, "coreaside1", 3, "F-2 Ahorro 50.00"},
        {false, false, false, false, true, "coreaside2", 2, "2-201-01-01 Ahorro a la vista F-1 80.00"},
        {false, false, true, false, true, "coreaside4", 2, "1.00 80.00 80.00"},
        {true, true, false, false, false, "coreasdmp1", 3, "Cuota 80.00"},
        {false, true, false, false, false, "coreasdmp2", 3, "F-2 50.00"},
        {true, false, false, true, false, "coreaside7", 3, "Administración"},
        {false, false, false, true, false, "coreaside8", 3, "Administración"},
        {false, false, true, true, true, "coreaside9", 2, "Administración"},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        const QString layout = cofpediasiPrint::layoutFor(c.detail, c.halfPage, c.foreign, c.client0047);
        EXPECT_EQ(layout, c.layout);
        Cursor rows;
        ASSERT_TRUE(cofpediasiPrint::printRows(conn(), {"001", "40"}, "N", c.client0047, &rows, nullptr));
        if (c.summarised) rows = cofpediasiPrint::summarised(rows, c.foreign);
        EXPECT_EQ(rows.rowCount(), c.rows) << c.layout;
        QString error;
        const QString path = dir.filePath(layout + ".pdf");
        ASSERT_TRUE(renderToPdf(layout, rows, {}, path, &error)) << c.layout << ": " << error.toStdString();
        const QString text = pdfText(path);
        EXPECT_TRUE(text.contains("Totales 80.00 80.00")) << c.layout << "\n" << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.part))) << c.layout << "\n" << text.toStdString();
    }
}

VELNOR_DB_TEST_SUITE(CofpediasiTest);

}  // namespace
