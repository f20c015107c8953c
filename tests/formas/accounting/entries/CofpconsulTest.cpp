// The member-movements inquiry cofpconsul driven as the user drives it: the member box
// and the member search, the three line tables (not posted, posted this month, history),
// the bounds of the history period, the display list, the rights, and the printout of
// coreconsul read back from its PDF with its rows and totals.
#include "PdfRecorder.h"
#include "ScriptedDialogs.h"
#include "TestDb.h"
#include "reports/ReportTestSupport.h"

#include "clases/ScreenRegistry.h"
#include "clases/controls/botonimpresora.h"
#include "clases/controls/botonprocesa.h"
#include "clases/controls/lbtetiquet.h"
#include "clases/controls/optiongroupqx.h"
#include "clases/controls/txtfechas.h"
#include "clases/controls/txttexcarc.h"
#include "clases/forms/FieldValid.h"
#include "clases/forms/PublicVariables.h"
#include "clases/grid/CursorGrid.h"
#include "clases/print/ReportDestination.h"
#include "clases/search/BUSQUEDAS.h"
#include "formas/accounting/AccountingScreens.h"
#include "formas/accounting/posting/EntryPosting.h"
#include "formas/accounting/entries/JournalEntryWriter.h"
#include "formas/accounting/entries/cofpconsul.h"
#include "reports/ReportEngine.h"
#include "services/GlobalState.h"

#include <QApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

namespace {

const QString kOption = QStringLiteral("0010111");
const QString kMember = QStringLiteral("A-100");
const QString kOther = QStringLiteral("B-200");

// A name as the member record holds it: three fields of 20 characters.
QString storedName(const QString& first, const QString& second, const QString& given) {
    return first.leftJustified(20) + second.leftJustified(20) + given;
}

Decimal dec(const char* text) { return Decimal::fromString(QString::fromLatin1(text)); }

// One line of a stored entry.
struct Line {
    const char* account;
    const char* kind;
    const char* amount;
    QString member = kMember;
    QString reference = {};
    QString detail = QStringLiteral("Detalle");
};

// The screen and its controls, found by objectName.
struct Screen {
    std::unique_ptr<cofpconsul> form = std::make_unique<cofpconsul>();
    txttexcarc* member = form->findChild<txttexcarc*>("txtasociado");
    txttexcarc* surname1 = form->findChild<txttexcarc*>("txtapellido1");
    txttexcarc* surname2 = form->findChild<txttexcarc*>("txtapellido2");
    txttexcarc* given = form->findChild<txttexcarc*>("txtnombreaso");
    optiongroupqx* kind = form->findChild<optiongroupqx*>("opgmovimiento");
    txtfechas* start = form->findChild<txtfechas*>("txtfechaini");
    txtfechas* end = form->findChild<txtfechas*>("txtfechafin");
    lbtetiquet* startLabel = form->findChild<lbtetiquet*>("lbtfechaini");
    lbtetiquet* endLabel = form->findChild<lbtetiquet*>("lbtfechafin");
    QPushButton* search = form->findChild<QPushButton*>("cmdbuscar");
    botonprocesa* run = form->findChild<botonprocesa*>("botonprocesa1");
    botonimpresora* print = form->findChild<botonimpresora*>("botonimpresora1");
    CursorGrid* grid = form->findChild<CursorGrid*>("grdhistorico");

    // Types the id and leaves the box.
    bool enterMember(const QString& id) {
        member->setText(id);
        return runValid(member);
    }
    void choose(int option) { kind->option(option)->click(); }
    void period(QDate from, QDate to) {
        start->setDate(from);
        end->setDate(to);
    }
    const Cursor& list() { return form->session().cursor(cofpconsul::kDisplayList); }
    QStringList column(const QString& field) {
        QStringList out;
        for (int r = 0; r < list().rowCount(); ++r) out << list().value(r, field).toString();
        return out;
    }
    // The kind chosen by the user, then the run button.
    QStringList listed(int option) {
        choose(option);
        run->click();
        return column("cnumasient");
    }
    bool periodShown() const {
        return !start->isHidden() && !end->isHidden() && !startLabel->isHidden() && !endLabel->isHidden()
            && start->isEnabled() && end->isEnabled();
    }
    bool periodHidden() const {
        return start->isHidden() && end->isHidden() && startLabel->isHidden() && endLabel->isHidden()
            && !start->isEnabled() && !end->isEnabled();
    }
};

class CofpconsulTest : public DbTest {
protected:
    ScriptedDialogs dialogs;
    DialogsInstaller installed{dialogs};

    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        signIn("ANA");
        auto& g = globalsForUpdate();
        g.vpbc_codiopcion = kOption + "    ";
        g.vpbcnomfor = "cofpconsul";
        g.vpbc_detaaplica = "Movimientos Contables por Asociado";
        g.vpbc_asociado = "Asociado";
        grant({4, 5, 6});
        ASSERT_TRUE(conn().exec("INSERT INTO cotipasien (ctipasient, cdesasien, nconsecuti, cmanconsec)"
                                " VALUES ('001', 'Diario General', 1, 'S'), ('002', 'Caja', 1, 'S')"));
        addMember(kMember, storedName("PEREZ", "MORA", "ANA LUCIA"), "  ANA LUCIA PEREZ MORA  ");
        addMember(kOther, storedName("SOTO", "VEGA", "LUIS"), "LUIS SOTO VEGA");
    }

    void grant(std::initializer_list<int> levels) {
        grantRights("ANA", kOption, levels);
    }

    void addMember(const QString& id, const QString& name, const QString& fullName) {
        ASSERT_TRUE(conn().exec("INSERT INTO asmaestras (cidasociad, cnombreaso, cnombrecom) VALUES (?, ?, ?)",
                                {id, name, fullName}))
            << conn().lastError().toStdString();
    }

    // An entry stored as the ledger keeps it: the header with its status and the lines in
    // the table of that status.
    void addEntry(const QString& status, const QString& type, int number, const QDateTime& when,
                  const std::vector<Line>& lines, const QString& lineTable = {}) {
        const QString key = JournalEntryWriter::padNumber(number);
        ASSERT_TRUE(conn().exec("INSERT INTO coasientos (cnumasient, cdescrip01, dfechaasie, cstatusasi, ctipasient)"
                                " VALUES (?, ?, ?, ?, ?)",
                                {key, "Asiento", when, status, type}))
            << conn().lastError().toStdString();
        const QString table = lineTable.isEmpty() ? JournalEntryWriter::lineTable(status) : lineTable;
        for (const Line& l : lines)
            ASSERT_TRUE(conn().exec("INSERT INTO " + table + " (cnumasient, ccuentacon, ctipomovim, nmontomovi,"
                                    " cdocurefer, cdetalleli, ctipasient, ntipocambi, cidasociad, ccodcentro)"
                                    " VALUES (?, ?, ?, ?, ?, ?, ?, 1, ?, '')",
                                    {key, l.account, l.kind, dec(l.amount), l.reference, l.detail, type, l.member}))
                << conn().lastError().toStdString();
    }

    qint64 auditLines(const QString& action) {
        return conn().scalar("SELECT COUNT(*) FROM gebitacora WHERE caccioneje = ?", {action}).toInt();
    }

    std::unique_ptr<Screen> open() {
        auto s = std::make_unique<Screen>();
        EXPECT_TRUE(s->member && s->surname1 && s->surname2 && s->given && s->kind && s->start && s->end
                    && s->startLabel && s->endLabel && s->search && s->run && s->print && s->grid);
        EXPECT_TRUE(s->form->start());
        return s;
    }
};

// Opening: "Del Mes" chosen, print disabled, the period hidden; the display list exists,
// empty, with its ten columns; vpbn_fecha is 0, and both public variables go with the
// screen.
TEST_P(CofpconsulTest, OpensInTheResetStateAndReleasesItsVariables) {
    auto s = open();
    EXPECT_EQ(s->form->windowTitle(), "Movimientos Contables por Asociado");
    EXPECT_EQ(s->kind->value(), 2);
    EXPECT_EQ(s->kind->option(1)->text(), "Histórico");
    EXPECT_EQ(s->kind->option(2)->text(), "Del Mes");
    EXPECT_EQ(s->kind->option(3)->text(), "Tránsito");
    EXPECT_FALSE(s->print->isEnabled());
    EXPECT_TRUE(s->member->isEnabled());
    EXPECT_TRUE(s->periodHidden());
    EXPECT_EQ(s->list().columns(),
              QStringList({"cnumasient", "ccuentacon", "ctipomovim", "nmontomovi", "dfechaasie", "cdocurefer",
                           "ctipasient", "cdetalleli", "cidasociad", "cdesasien"}));
    EXPECT_TRUE(s->list().isEmpty());
    EXPECT_EQ(PublicVariables::value("vpbn_fecha").toInt(), 0);
    EXPECT_TRUE(PublicVariables::isDeclared("vpbc_nombre"));

    // Choosing the history shows the period; another kind hides it again.
    s->choose(1);
    EXPECT_TRUE(s->periodShown());
    s->choose(3);
    EXPECT_TRUE(s->periodHidden());

    s->form->close();
    EXPECT_FALSE(PublicVariables::isDeclared("vpbn_fecha"));
    EXPECT_FALSE(PublicVariables::isDeclared("vpbc_nombre"));
}

// Leaving the member box reads the member: the trimmed id and the three parts of the name.
TEST_P(CofpconsulTest, MemberBoxShowsTheNameInThreeParts) {
    auto s = open();
    EXPECT_TRUE(s->enterMember("  A-100  "));
    EXPECT_EQ(s->member->text(), "A-100");
    EXPECT_EQ(s->surname1->text(), "PEREZ");
    EXPECT_EQ(s->surname2->text(), "MORA");
    EXPECT_EQ(s->given->text(), "ANA LUCIA");
    EXPECT_EQ(s->surname1->toolTip(), "Primer Apellido del Asociado");
    EXPECT_EQ(s->surname2->toolTip(), "Segundo Apellido del Asociado");
    EXPECT_EQ(s->given->toolTip(), "Nombre del Asociado");
    EXPECT_TRUE(s->surname1->isReadOnly() && s->surname2->isReadOnly() && s->given->isReadOnly());
    EXPECT_TRUE(dialogs.empty());
    // An empty box asks nothing.
    EXPECT_TRUE(s->enterMember(""));
    EXPECT_TRUE(dialogs.empty());
}

// An id that is not a member: the message with the installation's word (blanks or not in
// the setting), the box blanked and the member search at once, whose pick fills the box
// and the name. The search shows every member, by id and by the trimmed full name.
TEST_P(CofpconsulTest, UnknownMemberOpensTheSearch) {
    const struct {
        const char* word;
        const char* message;
    } words[] = {
        {"Asociado", "La Identificación del Asociado no es Correcta"},
        {" Socio ", "La Identificación del Socio no es Correcta"},
    };
    for (const auto& w : words) {
        SCOPED_TRACE(w.word);
        globalsForUpdate().vpbc_asociado = w.word;
        dialogs.clear();
        auto s = open();
        QString title, blankWhileSearching = "?";
        QStringList headers, names;
        QList<int> widths;
        QTimer::singleShot(0, [&] {
            auto* b = qobject_cast<BUSQUEDAS*>(QApplication::activeModalWidget());
            if (!b) return;
            title = b->windowTitle();
            blankWhileSearching = s->member->text();
            auto* grid = b->findChild<QTableView*>("grdbusqueda");
            for (int i = 0; i < grid->model()->columnCount(); ++i) {
                headers << grid->model()->headerData(i, Qt::Horizontal).toString();
                widths << grid->horizontalHeader()->sectionSize(i);
            }
            for (int r = 0; r < b->rows().rowCount(); ++r) names << b->rows().value(r, "cnombrecom").toString();
            grid->setCurrentIndex(grid->model()->index(1, 0));
            b->aceptar();
        });
        QTimer::singleShot(5000, [] {
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) d->reject();
        });
        EXPECT_TRUE(s->enterMember("Z-999"));
        ASSERT_GE(dialogs.count(), 1);
        EXPECT_EQ(dialogs.shown()[0].message.text, QString::fromUtf8(w.message));
        EXPECT_EQ(dialogs.shown()[0].message.title, "Validando...");
        EXPECT_EQ(dialogs.shown()[0].message.icon, Dialogs::Icon::Information);
        EXPECT_EQ(blankWhileSearching, "");
        EXPECT_EQ(title, "Búsqueda de asociado");
        EXPECT_EQ(headers, QStringList({"Código del Asociado", "Nombre del Asociado"}));
        EXPECT_EQ(widths, QList<int>({150, 345}));
        EXPECT_EQ(names, QStringList({"ANA LUCIA PEREZ MORA", "LUIS SOTO VEGA"}));
        EXPECT_EQ(s->member->text(), kOther);
        EXPECT_EQ(s->surname1->text(), "SOTO");
        EXPECT_EQ(s->given->text(), "LUIS");
    }
}

// A search cancelled after an unknown id leaves the box and the name blank (no name of an
// earlier member stays beside an empty box).
TEST_P(CofpconsulTest, CancelledSearchLeavesTheBoxBlank) {
    auto s = open();
    ASSERT_TRUE(s->enterMember(kMember));
    QTimer::singleShot(0, [] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) d->reject();
    });
    EXPECT_FALSE(s->enterMember("Z-999"));
    EXPECT_EQ(s->member->text(), "");
    EXPECT_EQ(s->surname1->text(), "");
    EXPECT_EQ(s->given->text(), "");
}

// Without right 4 the search is refused with its own message and an audit line "20";
// no search window opens, from the button or after an unknown id.
TEST_P(CofpconsulTest, SearchWithoutRightIsRefusedAndAudited) {
    grant({5, 6});
    auto s = open();
    bool opened = false;
    QTimer::singleShot(0, [&] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            opened = true;
            d->reject();
        }
    });
    s->search->click();
    EXPECT_FALSE(opened);
    EXPECT_EQ(dialogs.last().text, "No posee derecho de buscar asociados para la auditoría");
    EXPECT_EQ(dialogs.last().title, "Mensaje de Derechos de Usuario");
    EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Stop);
    EXPECT_EQ(auditLines("20"), 1);
    const QString detail = conn().scalar("SELECT cdetallesi FROM gebitacora WHERE caccioneje = '20'").toString();
    EXPECT_TRUE(detail.startsWith("SIN DERECHO A DATOS")) << detail.toStdString();
    EXPECT_EQ(conn().scalar("SELECT cformasist FROM gebitacora WHERE caccioneje = '20'").toString(), "cofpconsul");

    dialogs.clear();
    EXPECT_FALSE(s->enterMember("Z-999"));
    EXPECT_EQ(dialogs.texts(), QStringList({"La Identificación del Asociado no es Correcta",
                                            "No posee derecho de buscar asociados para la auditoría"}));
    EXPECT_EQ(auditLines("20"), 2);
    EXPECT_FALSE(opened);
}

// Each kind reads its own line table, and only the member's lines: "Tránsito" the lines
// not posted, "Del Mes" the lines posted this month, "Histórico" the history lines of
// entries in status "H". Another member's lines and lines of no member never show; the
// dates count only for the history.
TEST_P(CofpconsulTest, EachKindListsItsOwnLineTable) {
    const QDateTime march(QDate(2024, 3, 11), QTime(10, 0));
    addEntry("N", "001", 3, march, {{"1-101-05-11", "DB", "10.00"}, {"2-201-01-01", "CR", "10.00", ""}});
    addEntry("A", "001", 2, march.addYears(1), {{"1-101-05-11", "DB", "20.00"}, {"2-201-01-01", "CR", "20.00", kOther}});
    addEntry("H", "002", 1, march, {{"1-101-05-11", "CR", "30.00"}});
    // A history line whose header is not in status "H" is not history.
    addEntry("A", "002", 9, march, {{"1-101-05-11", "DB", "40.00"}}, "codesghist");
    const QString n3 = JournalEntryWriter::padNumber(3), n2 = JournalEntryWriter::padNumber(2),
                  n1 = JournalEntryWriter::padNumber(1);
    auto s = open();
    ASSERT_TRUE(s->enterMember(kMember));
    s->period(QDate(2024, 3, 1), QDate(2024, 3, 31));
    EXPECT_EQ(s->listed(3), QStringList{n3});
    EXPECT_EQ(s->form->listedKind(), 3);
    EXPECT_EQ(s->listed(2), QStringList{n2});
    EXPECT_EQ(s->listed(1), QStringList{n1});
    EXPECT_EQ(s->column("ctipomovim"), QStringList{"CR"});
    EXPECT_EQ(s->column("cdesasien"), QStringList{"Caja"});
    EXPECT_EQ(s->column("cidasociad"), QStringList{kMember});
    EXPECT_TRUE(dialogs.empty()) << dialogs.texts().join(" / ").toStdString();

    // The member of the other line sees only it.
    ASSERT_TRUE(s->enterMember(kOther));
    EXPECT_EQ(s->listed(2), QStringList{n2});
    EXPECT_EQ(s->list().value(0, "nmontomovi").toDecimal(), dec("20.00"));
}

// A query that finds nothing, or runs with an empty member box, resets the screen (the
// period hidden although "Histórico" stays chosen) and says so; lines of no member are
// never listed for an empty box.
TEST_P(CofpconsulTest, QueryWithoutRowsResetsTheScreen) {
    addEntry("N", "001", 1, QDateTime(QDate(2024, 3, 11), QTime(10, 0)), {{"1-101-05-11", "DB", "10.00", ""}});
    addEntry("N", "001", 2, QDateTime(QDate(2024, 3, 11), QTime(10, 0)), {{"1-101-05-11", "DB", "10.00"}});
    auto s = open();
    const struct {
        const char* member;
        int kind;
    } cases[] = {{"", 3}, {"B-200", 3}, {"A-100", 2}, {"A-100", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.member) + " kind " + std::to_string(c.kind));
        dialogs.clear();
        // A listed state first, so that the reset shows.
        ASSERT_TRUE(s->enterMember(kMember));
        ASSERT_EQ(s->listed(3).size(), 1);
        ASSERT_TRUE(s->print->isEnabled());

        ASSERT_TRUE(s->enterMember(QString::fromLatin1(c.member)));
        s->choose(c.kind);
        s->period(QDate(2024, 3, 1), QDate(2024, 3, 31));
        s->run->click();
        EXPECT_EQ(dialogs.last().text, "No se seleccionaron datos para la consulta");
        EXPECT_EQ(dialogs.last().title, "Mensaje");
        EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Information);
        EXPECT_TRUE(s->list().isEmpty());
        EXPECT_EQ(s->grid->model()->rowCount(), 0);
        EXPECT_FALSE(s->print->isEnabled());
        EXPECT_EQ(s->form->listedKind(), 0);
        EXPECT_TRUE(s->periodHidden());
        EXPECT_EQ(s->kind->value(), c.kind);
    }
}

// The history period: from the start day at 00:00 up to, not including, the day after
// the end day at 00:00. An entry at 23:59 of the end day is in; one at 00:00 of the next
// day is out, as is one at 23:59 of the day before the start. A start after the end
// lists nothing.
TEST_P(CofpconsulTest, HistoryPeriodCoversExactlyTheDaysChosen) {
    const struct {
        int number;
        QDateTime when;
    } entries[] = {
        {1, QDateTime(QDate(2024, 3, 9), QTime(0, 0))},
        {2, QDateTime(QDate(2024, 3, 9), QTime(23, 59, 59))},
        {3, QDateTime(QDate(2024, 3, 10), QTime(0, 0))},
        {4, QDateTime(QDate(2024, 3, 11), QTime(12, 30))},
        {5, QDateTime(QDate(2024, 3, 12), QTime(23, 59))},
        {6, QDateTime(QDate(2024, 3, 12), QTime(23, 59, 59, 500))},
        {7, QDateTime(QDate(2024, 3, 13), QTime(0, 0))},
        {8, QDateTime(QDate(2024, 3, 13), QTime(0, 0, 1))},
    };
    for (const auto& e : entries) addEntry("H", "001", e.number, e.when, {{"1-101-05-11", "DB", "1.00"}});
    auto pad = [](std::initializer_list<int> numbers) {
        QStringList out;
        for (int n : numbers) out << JournalEntryWriter::padNumber(n);
        return out;
    };
    const struct {
        QDate start, end;
        QStringList expected;
    } cases[] = {
        {QDate(2024, 3, 10), QDate(2024, 3, 12), pad({3, 4, 5, 6})},
        {QDate(2024, 3, 12), QDate(2024, 3, 12), pad({5, 6})},
        {QDate(2024, 3, 9), QDate(2024, 3, 9), pad({1, 2})},
        {QDate(2024, 3, 13), QDate(2024, 3, 31), pad({7, 8})},
        {QDate(2024, 3, 13), QDate(2024, 3, 12), {}},
        {QDate(2024, 3, 1), QDate(2024, 3, 8), {}},
        {QDate(), QDate(2024, 3, 12), {}},
    };
    auto s = open();
    ASSERT_TRUE(s->enterMember(kMember));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start.toString("dd/MM/yyyy").toStdString() + " - " + c.end.toString("dd/MM/yyyy").toStdString());
        dialogs.clear();
        s->choose(1);
        s->period(c.start, c.end);
        EXPECT_EQ(s->listed(1), c.expected);
        if (c.expected.isEmpty()) { EXPECT_EQ(dialogs.last().text, "No se seleccionaron datos para la consulta"); }
        else EXPECT_TRUE(dialogs.empty());
    }
    // The list holds the day of the entry, without its time.
    s->choose(1);
    s->period(QDate(2024, 3, 12), QDate(2024, 3, 12));
    ASSERT_EQ(s->listed(1).size(), 2);
    EXPECT_EQ(s->list().value(0, "dfechaasie"), Value(QDate(2024, 3, 12)));
    EXPECT_EQ(s->grid->rows()->displayText(0, 4), "12/03/2024");
}

// A member's line written by a process shows under "Tránsito" and not under "Del Mes";
// once posted, the other way round.
TEST_P(CofpconsulTest, PostingMovesTheLinesFromTransitToTheMonth) {
    for (const char* code : {"1-   -  -", "1-101-  -", "1-101-05-", "1-101-05-11", "2-   -  -", "2-201-  -",
                             "2-201-01-", "2-201-01-01"})
        ASSERT_TRUE(conn().exec("INSERT INTO cocatalogo (ccuentacon, cdescripci, cauxiliarc, crangocont)"
                                " VALUES (?, ?, ?, 'A1')",
                                {code, QString("Cuenta ") + code, QString(code).endsWith('-') ? "N" : "S"}))
            << conn().lastError().toStdString();
    NewEntry e;
    e.ctipasient = "001";
    e.description = "Aporte";
    e.dfechaasie = QDateTime(QDate(2024, 3, 15), QTime(9, 0));
    e.cusuariosi = "CAJA1";
    e.dfechacrea = e.dfechaasie;
    EntryLine debit{"1-101-05-11", "DB", dec("75.25"), "REC-1", "Aporte", Decimal(1), kMember, ""};
    EntryLine credit{"2-201-01-01", "CR", dec("75.25"), "REC-1", "Aporte", Decimal(1), "", ""};
    e.lines = {debit, credit};
    JournalEntryWriter::Result written;
    {
        Transaction tx(conn());
        written = JournalEntryWriter(conn()).write(e);
        ASSERT_TRUE(written.ok) << written.message.toStdString();
        ASSERT_TRUE(tx.commit());
    }
    auto s = open();
    ASSERT_TRUE(s->enterMember(kMember));
    EXPECT_EQ(s->listed(3), QStringList{written.number});
    EXPECT_EQ(s->listed(2), QStringList{});
    {
        Transaction tx(conn());
        const auto posted = EntryPosting(conn()).post({{"001", written.number}}, "CONTA");
        ASSERT_TRUE(posted.ok) << posted.message.toStdString();
        ASSERT_TRUE(tx.commit());
    }
    EXPECT_EQ(s->listed(2), QStringList{written.number});
    EXPECT_EQ(s->listed(3), QStringList{});
}

// The grid: the lines by entry number, with the grid's headers, the amount grouped and
// right-aligned, the reference cut to 10 characters, the type's description; read-only,
// rows alternately shaded. The result kept for the printout holds the full reference.
TEST_P(CofpconsulTest, GridShowsTheDisplayListByEntryNumber) {
    const QDateTime when(QDate(2024, 3, 11), QTime(10, 0));
    addEntry("N", "002", 7, when, {{"1-101-05-11", "DB", "1234567.89", kMember, "FACTURA-2024-000123", "Pago de cuota"}});
    addEntry("N", "001", 12, when, {{"2-201-01-01", "CR", "5.00"}});
    addEntry("N", "001", 3, when, {{"1-101-05-11", "CR", "0.10"}});
    auto s = open();
    ASSERT_TRUE(s->enterMember(kMember));
    const QString n3 = JournalEntryWriter::padNumber(3), n7 = JournalEntryWriter::padNumber(7),
                  n12 = JournalEntryWriter::padNumber(12);
    EXPECT_EQ(s->listed(3), QStringList({n3, n7, n12}));
    QStringList headers;
    for (int i = 0; i < s->grid->model()->columnCount(); ++i)
        headers << s->grid->model()->headerData(i, Qt::Horizontal).toString();
    EXPECT_EQ(headers, QStringList({"Asiento", "Cta. Contable", "Mov.", "Monto", "Fecha", "Referencia", "Tipo", "Detalle"}));
    const QModelIndex amount = s->grid->model()->index(1, 3);
    EXPECT_EQ(amount.data().toString(), "1,234,567.89");
    EXPECT_TRUE(amount.data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight);
    EXPECT_EQ(s->grid->model()->index(1, 5).data().toString(), "FACTURA-20");
    EXPECT_EQ(s->grid->model()->index(1, 6).data().toString(), "Caja");
    EXPECT_EQ(s->grid->model()->index(1, 7).data().toString(), "Pago de cuota");
    EXPECT_FALSE(s->grid->model()->flags(amount) & Qt::ItemIsEditable);
    EXPECT_EQ(s->grid->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_TRUE(s->grid->alternatingRowColors());
    const Cursor& result = s->form->session().cursor(cofpconsul::kOtherResult);
    ASSERT_EQ(result.rowCount(), 3);
    EXPECT_EQ(result.value(1, "cdocurefer").toString(), "FACTURA-2024-000123");
    EXPECT_TRUE(s->print->isEnabled());
}

// The printout: the result of the query sorted by entry type, through coreconsul, with
// the member's name, every line (the full reference), the debits and credits of each
// type and of the whole, exact to the cent; vpbn_fecha says whether it is the history.
TEST_P(CofpconsulTest, PrintsTheLinesByTypeWithTheirTotals) {
    const QDateTime when(QDate(2024, 3, 11), QTime(10, 0));
    addEntry("H", "002", 1, when, {{"1-101-05-11", "DB", "0.10", kMember, "FACTURA-2024-000123"},
                                   {"1-101-05-12", "DB", "0.20"}});
    addEntry("H", "001", 2, when, {{"1-101-05-11", "DB", "1000000.01"}, {"2-201-01-01", "CR", "999999.99"}});
    addEntry("H", "002", 3, when, {{"2-201-01-01", "CR", "12.34"}});
    addEntry("H", "001", 4, when, {{"2-201-01-01", "CR", "0.05"}});
    PdfRecorder recorder;
    auto s = open();
    ASSERT_TRUE(s->enterMember(kMember));
    s->choose(1);
    s->period(QDate(2024, 3, 1), QDate(2024, 3, 31));
    ASSERT_EQ(s->listed(1).size(), 6);
    s->print->click();
    ASSERT_EQ(recorder.layouts, QStringList{"coreconsul"}) << dialogs.texts().join(" / ").toStdString();

    // The rows handed over: by entry type, by entry number inside each type.
    QStringList order;
    for (int r = 0; r < recorder.rows.rowCount(); ++r)
        order << recorder.rows.value(r, "ctipasient").toString() + "/" + recorder.rows.value(r, "cnumasient").toString().right(1);
    EXPECT_EQ(order, QStringList({"001/2", "001/2", "001/4", "002/1", "002/1", "002/3"}));
    EXPECT_EQ(s->form->session().currentName(), cofpconsul::kHistoryResult.toLower());
    EXPECT_EQ(recorder.rows.sum("nmontodebi"), dec("1000000.31"));
    EXPECT_EQ(recorder.rows.sum("nmontocred"), dec("1000012.38"));
    EXPECT_EQ(recorder.variables.value("vpbc_nombre").toString(), "PEREZ MORA ANA LUCIA");
    EXPECT_EQ(recorder.variables.value("vpbn_fecha").toInt(), 1);
    EXPECT_EQ(PublicVariables::value("vpbn_fecha").toInt(), 1);
    EXPECT_EQ(PublicVariables::value("vpbc_nombre").toString(), "PEREZ MORA ANA LUCIA");

    const QStringList lines = reporttest::normalizedLines(recorder.texts.value(0));
    const QString text = lines.join('\n');
    EXPECT_TRUE(lines.contains("Movimientos Contables por Asociado")) << text.toStdString();
    EXPECT_TRUE(text.contains("Asociado: A-100 PEREZ MORA ANA LUCIA")) << text.toStdString();
    EXPECT_TRUE(text.contains("FACTURA-2024-000123"));
    const qsizetype type1 = lines.indexOf("Tipo de Asiento: 001 Diario General");
    const qsizetype type2 = lines.indexOf("Tipo de Asiento: 002 Caja");
    const qsizetype total1 = lines.indexOf("Total del tipo 001 1,000,000.01 1,000,000.04");
    const qsizetype total2 = lines.indexOf("Total del tipo 002 0.30 12.34");
    const qsizetype grand = lines.indexOf("Líneas: 6 Total General 1,000,000.31 1,000,012.38");
    EXPECT_GE(type1, 0) << text.toStdString();
    EXPECT_GT(total1, type1);
    EXPECT_GT(type2, total1);
    EXPECT_GT(total2, type2);
    EXPECT_GT(grand, total2);
    EXPECT_TRUE(lines.contains(JournalEntryWriter::padNumber(2) + " 1-101-05-11 DB 11/03/2024 Detalle 1,000,000.01"))
        << text.toStdString();
    EXPECT_TRUE(lines.contains(JournalEntryWriter::padNumber(4) + " 2-201-01-01 CR 11/03/2024 Detalle 0.05"));
}

// The printout of the other kinds says 0 in vpbn_fecha. Changing the kind after the query
// prints the last query's lines, not a result of another member or kind.
TEST_P(CofpconsulTest, PrintsTheLastQueryWhateverKindIsChosen) {
    const QDateTime when(QDate(2024, 3, 11), QTime(10, 0));
    addEntry("H", "001", 1, when, {{"1-101-05-11", "DB", "9.00"}});
    addEntry("A", "001", 2, when, {{"1-101-05-11", "DB", "3.00", kOther}});
    PdfRecorder recorder;
    auto s = open();
    ASSERT_TRUE(s->enterMember(kMember));
    s->choose(1);
    s->period(QDate(2024, 3, 1), QDate(2024, 3, 31));
    ASSERT_EQ(s->listed(1).size(), 1);
    ASSERT_TRUE(s->enterMember(kOther));
    ASSERT_EQ(s->listed(2).size(), 1);
    s->choose(1);
    EXPECT_TRUE(s->print->isEnabled());
    s->print->click();
    ASSERT_EQ(recorder.layouts.size(), 1) << dialogs.texts().join(" / ").toStdString();
    ASSERT_EQ(recorder.rows.rowCount(), 1);
    EXPECT_EQ(recorder.rows.value(0, "cidasociad").toString(), kOther);
    EXPECT_EQ(recorder.variables.value("vpbn_fecha").toInt(), 0);
    EXPECT_EQ(recorder.variables.value("vpbc_nombre").toString(), "SOTO VEGA LUIS");
    EXPECT_EQ(s->form->session().currentName(), cofpconsul::kOtherResult.toLower());
}

// Without right 5 nothing is printed: the refusal and its audit line "20". Nothing to
// print (no query listed) gives the report's own message.
TEST_P(CofpconsulTest, PrintRefusals) {
    addEntry("N", "001", 1, QDateTime(QDate(2024, 3, 11), QTime(10, 0)), {{"1-101-05-11", "DB", "9.00"}});
    PdfRecorder recorder;
    grant({4, 6});
    auto s = open();
    ASSERT_TRUE(s->enterMember(kMember));
    ASSERT_EQ(s->listed(3).size(), 1);
    s->print->click();
    EXPECT_EQ(dialogs.last().text, "No posee derecho de imprimir");
    EXPECT_EQ(dialogs.last().title, "Mensaje de Derechos de Usuario");
    EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Stop);
    EXPECT_EQ(auditLines("20"), 1);
    EXPECT_TRUE(recorder.layouts.isEmpty());

    dialogs.clear();
    auto fresh = open();
    EXPECT_FALSE(fresh->form->printMovements());
    EXPECT_EQ(dialogs.last().text, "Los datos son invalidos para generar el reporte");
    EXPECT_EQ(dialogs.last().title, "Error al generar reporte");
    EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Information);
    EXPECT_TRUE(recorder.layouts.isEmpty());
}

// The run button's own check (right 6 on the option) must let the query go on.
TEST_P(CofpconsulTest, QueryNeedsTheRunRight) {
    addEntry("N", "001", 1, QDateTime(QDate(2024, 3, 11), QTime(10, 0)), {{"1-101-05-11", "DB", "9.00"}});
    grant({4, 5});
    auto s = open();
    ASSERT_TRUE(s->enterMember(kMember));
    EXPECT_EQ(s->listed(3), QStringList{});
    EXPECT_EQ(dialogs.last().title, "Mensaje de Derechos de Usuario");
    EXPECT_FALSE(s->print->isEnabled());
    EXPECT_EQ(auditLines("20"), 1);
}

// The menu opens the inquiry under "Consultas" of the ledger, on the option its rights
// are asked of.
TEST(CofpconsulScreen, IsRegistered) {
    ScreenRegistry registry;
    registerAccountingScreens(registry);
    const ScreenInfo* info = registry.find("cofpconsul");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->optionCode, "0010111");
    EXPECT_EQ(info->caption, "Movimientos Contables por Asociado");
    const ScreenInfo* menu = registry.findOption(info->parentCode);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->caption, "Consultas");
    EXPECT_EQ(menu->parentCode, QString::fromLatin1(accounting::kMenuContabilidad));
    std::unique_ptr<QWidget> w(info->factory({}));
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->inherits("cofpconsul"));
}

}  // namespace

VELNOR_DB_TEST_SUITE(CofpconsulTest);
