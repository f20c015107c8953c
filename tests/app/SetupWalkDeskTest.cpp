// A new installation's money through its screens: the cashier's day of a new desk takes a
// deposit to the member's savings product, which his statement file shows beside his loan;
// his firm liquidation pays it out by a payment request, which becomes a cheque issued to
// a PDF file and, once a print queue is installed, issued again to that queue. Every step
// with the keys and clicks of a user, on a database made only as the README says.
#include "SetupWalk.h"

#include "SpoolerStandIn.h"
#include "clases/controls/botonprocesa.h"
#include "clases/controls/txtmontost.h"
#include "clases/grid/CursorGrid.h"
#include "clases/grid/MarkColumnModel.h"
#include "clases/print/Printers.h"
#include "clases/print/WidgetReportDestination.h"
#include "formas/cashdesk/capture/DatosTrans.h"
#include "formas/cashdesk/payments/PaymentEntryPage.h"
#include "formas/cashdesk/setup/AssignmentPage.h"
#include "formas/cashdesk/window/cafpcajero.h"
#include "formas/members/liquidation/asfpliqaso.h"
#include "formas/members/liquidation/frmapliliqui.h"
#include "reports/ReportTestSupport.h"

#include <QRegularExpression>

namespace {

using namespace setupwalk;

// What a statement run asks and says at its end, whether or not it wrote a file.
const QStringList kStatementRunSaid = {QStringLiteral("¿Desea imprimir los estados de cuenta?"),
                                       QStringLiteral("Proceso Finalizado satisfactoriamente")};

class SetupWalkDeskTest : public SetupWalkTest {
protected:
    // The liabilities' range (from the level-1 account "2") and the savings' accounts under
    // it; then the accounting parameters let the other modules' screens set their accounts
    // ("Núcleos auxiliares pueden modificar cuentas contables"), which a new database does
    // not: until then the product screen keeps its account box locked.
    void savingsAccountsTypedIn() {
        rangeTypedIn(1, QStringLiteral("Pasivo"), QStringLiteral("2"), QStringLiteral("29999999"),
                     QStringLiteral("P1"));   // the liabilities' type after the assets'
        if (IsSkipped() || HasFatalFailure()) return;
        typeAccounts({{"2", "Pasivo"}, {"2101", "Pasivo corriente"}, {"210101", "Ahorros"}, {"21010101", "Ahorro a la vista"}},
                     1);
        if (IsSkipped() || HasFatalFailure()) return;
        EXPECT_EQ(conn().scalar(QStringLiteral("SELECT cauxiliarc FROM cocatalogo WHERE ccuentacon = '2-101-01-01'")).toString(),
                  QStringLiteral("S"));

        QWidget* a = screenReady(QStringLiteral("cofparamet"));
        if (!a) GTEST_SKIP() << "the platform gives no window the focus";
        press(a, G::Modify);
        click(a->findChild<QWidget*>(QStringLiteral("chkcmodctacon")));
        saved(a, QStringLiteral("SELECT COUNT(*) FROM coparametr WHERE cmodctacon = 'S'"));
    }

    // The administrator made the cashier of a new desk "001", as a new installation does it
    // through its screens: the product movement types (a deposit and a withdrawal) given to
    // the product and to the cashier with the employers he serves, the desk with its
    // cashier, its products and its local currency (cash and withdrawals in the cash
    // account), and the cash parameters' row, which their screen makes when it opens.
    void aDeskForTheAdministrator() {
        QWidget* types = screenReady(QStringLiteral("defptipmov"));
        if (!types) GTEST_SKIP() << "the platform gives no window the focus";
        steps()[5].fill(*this, types);
        saved(types, QString::fromLatin1(steps()[5].check));

        QWidget* rights = screenReady(QStringLiteral("defpdermov"));
        if (!rights) GTEST_SKIP() << "the platform gives no window the focus";
        press(rights, G::Modify);
        click(rights->findChild<QPushButton*>(QStringLiteral("cmdpasatodos")));
        dialogs.clear();
        press(rights, G::Save);
        EXPECT_TRUE(dialogs.empty()) << dialogs.texts().join(u'|').toStdString();
        EXPECT_EQ(conn().scalar(QStringLiteral("SELECT COUNT(*) FROM dederemovi WHERE ccoddeducc = '0001'")).toInt(), 2);
        closeScreens();

        QWidget* cashier = screenReady(QStringLiteral("cafpusrcaj"));
        if (!cashier) GTEST_SKIP() << "the platform gives no window the focus";
        press(cashier, G::New);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("ADMIN"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);   // on to the desk password
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(kDeskPassword));
        dialogs.clear();
        press(cashier, G::Save);
        EXPECT_TRUE(dialogs.empty()) << dialogs.texts().join(u'|').toStdString();
        assignAll(cashier, "pgfDerechos", "Page4");   // "Movimientos de Productos"
        assignAll(cashier, "pgfDerechos", "Page5");   // "Instituciones Autorizadas"
        EXPECT_EQ(conn().scalar(QStringLiteral("SELECT COUNT(*) FROM cadertipmo WHERE ccodusuaca = 'ADMIN'")).toInt(), 2);
        EXPECT_EQ(conn().scalar(QStringLiteral("SELECT COUNT(*) FROM cainstxcaj WHERE ccodusuaca = 'ADMIN'")).toInt(), 1);
        closeScreens();

        QWidget* desk = screenReady(QStringLiteral("cafpdefcaj"));
        if (!desk) GTEST_SKIP() << "the platform gives no window the focus";
        press(desk, G::New);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        type(desk, "txtcdetalleca", QStringLiteral("Caja central"));
        dialogs.clear();
        press(desk, G::Save);
        EXPECT_TRUE(dialogs.empty()) << dialogs.texts().join(u'|').toStdString();
        assignAll(desk, "pgfCajas", "pagCajeros");
        assignAll(desk, "pgfCajas", "pagProductos");
        QWidget* currencies = showPage(desk, "pgfCajas", "pagMoneda");
        ASSERT_TRUE(currencies);
        click(currencies->findChild<QPushButton*>(QStringLiteral("cmdAgregaMoneda")));
        auto* grid = currencies->findChild<QTableView*>(QStringLiteral("grdMoneda"));
        ASSERT_TRUE(grid);
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(0, 0));
        QTest::keyClick(grid, Qt::Key_F2);   // the list of currencies, the local one first
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // The cash account, the withdrawals' account, the minimum and maximum cash, the
        // maximum in documents, the largest withdrawal and the desk fund.
        const char* cells[] = {"11010101", "11010101", "100", "1000000", "1000000", "1000000", "1000"};
        for (int column = 1; column <= 7; ++column) typeCell(grid, 0, column, QString::fromLatin1(cells[column - 1]));
        dialogs.clear();
        click(currencies->findChild<QPushButton*>(QStringLiteral("cmdAgregaMoneda")));
        EXPECT_TRUE(dialogs.empty()) << dialogs.texts().join(u'|').toStdString();
        EXPECT_EQ(conn().scalar(QStringLiteral("SELECT ccuentacon FROM camonecaja WHERE ccodigocaj = '001' AND ccodmoneda = '001'"))
                      .toString(),
                  QStringLiteral("1-101-01-01"));
        closeScreens();

        const Visit parameters = open(QStringLiteral("cafpparame"));
        EXPECT_TRUE(parameters.opened) << parameters.messages.join(u'|').toStdString();
        closeScreens();
        EXPECT_EQ(conn().scalar(QStringLiteral("SELECT COUNT(*) FROM caparametr")).toInt(), 1);
    }

    // A grid's cell typed as a user types it: the first key opens the cell's editor, the
    // rest go to the editor, and Tab leaves it.
    static void typeCell(QTableView* grid, int row, int column, const QString& keys) {
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(row, column));
        QTest::keyClicks(grid, keys.left(1));
        QTest::keyClicks(QApplication::focusWidget(), keys.mid(1));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }

    // "Entrar a caja": the desk offered, the password typed and Enter; the cashier window
    // then takes the member 101 and a deposit of `amount` to his savings product, paid in
    // cash, and applies it; then the window is left.
    void aDepositAtTheDesk(const char* amount) {
        QWidget* signIn = screenReady(QStringLiteral("cafpentrar"));
        if (!signIn) GTEST_SKIP() << "the platform gives no window the focus";
        dialogs.clear();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(kDeskPassword));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        runEvents(20);
        EXPECT_TRUE(dialogs.empty()) << dialogs.texts().join(u'|').toStdString();
        cafpcajero* window = nullptr;
        for (QWidget* w : ScreenHost::instance().openScreens())
            if (auto* c = qobject_cast<cafpcajero*>(w)) window = c;
        ASSERT_TRUE(window) << "the cashier window";
        QApplication::setActiveWindow(window);
        if (!QTest::qWaitForWindowActive(window)) GTEST_SKIP() << "the platform gives no window the focus";
        auto* member = window->findChild<QLineEdit*>(QStringLiteral("Txtcidasociad"));
        ASSERT_TRUE(member);
        member->setFocus();
        QTest::keyClicks(member, QStringLiteral("101"));
        QTest::keyClick(member, Qt::Key_Tab);
        EXPECT_TRUE(dialogs.empty()) << dialogs.texts().join(u'|').toStdString();

        click(window->findChild<QPushButton*>(QStringLiteral("cmdnueva_trans")));
        auto* line = window->linePanel();
        ASSERT_TRUE(line->isVisible()) << dialogs.texts().join(u'|').toStdString();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);   // "Productos"
        line->txtmonto->setFocus();
        line->txtmonto->selectAll();
        QTest::keyClicks(line->txtmonto, QString::fromLatin1(amount));
        dialogs.clear();
        QTest::keyClick(line->txtmonto, Qt::Key_Return);
        ASSERT_EQ(window->capture().cur_catransacc.size(), size_t(1)) << dialogs.texts().join(u'|').toStdString();
        // A new desk takes one line per receipt, and says so once the line is in.
        EXPECT_EQ(dialogs.texts(), QStringList{QString::fromUtf8("El máximo número de transacciones por recibo es 1,\n"
                                                                 "por lo que no podrá agregar nuevas transacciones.")});

        click(window->findChild<QPushButton*>(QStringLiteral("cmdnueva_fpago")));
        auto* payment = window->paymentEntry();
        ASSERT_TRUE(payment->isVisible());
        payment->txtMontoReci->setFocus();
        payment->txtMontoReci->selectAll();
        QTest::keyClicks(payment->txtMontoReci, QString::fromLatin1(amount));
        QTest::keyClick(payment->txtMontoReci, Qt::Key_Tab);
        click(payment->Grabar1);
        dialogs.clear();
        dialogs.answer(Dialogs::Yes);
        click(window->findChild<QPushButton*>(QStringLiteral("cmdaplitran")));
        runEvents(20);
        EXPECT_EQ(dialogs.texts(), (QStringList{QString::fromUtf8("¿Realmente desea aplicar la transacción?"),
                                                QStringLiteral("Transacción aplicada correctamente")}));
        closeScreens();
        EXPECT_EQ(conn().scalar(QStringLiteral("SELECT nmtoprinci FROM dededucaso WHERE cidasociad = '101'")).toDecimal(),
                  Decimal::fromString(QString::fromLatin1(amount)));
        EXPECT_EQ(conn().scalar(QStringLiteral("SELECT cocupacion FROM cadefcajas WHERE ccodigocaj = '001'")).toString(),
                  QStringLiteral("D"))
            << "the window frees the desk";
        EXPECT_FALSE(conn().inTransaction());
    }

    // The member's savings product kept at the desk and given a deposit through the
    // cashier's day: the member laid out, the books, the savings accounts, the product and
    // the desk typed in first.
    void aMemberWithSavings(const char* amount) {
        closer.stop();   // the chart and the product screen are modal windows the user fills
        booksTypedIn();
        if (IsSkipped() || HasFatalFailure()) return;
        layOutAMember();
        if (IsSkipped() || HasFatalFailure()) return;
        savingsAccountsTypedIn();
        if (IsSkipped() || HasFatalFailure()) return;
        aSavingsProductForTheMember(QStringLiteral("21010101"));
        if (IsSkipped() || HasFatalFailure()) return;
        EXPECT_EQ(conn().scalar(QStringLiteral("SELECT ccuentacon FROM decdeducci WHERE ccoddeducc = '0001' AND cutilcajas = 'S'"))
                      .toString(),
                  QStringLiteral("2-101-01-01"));
        aDeskForTheAdministrator();
        if (IsSkipped() || HasFatalFailure()) return;
        aDepositAtTheDesk(amount);
    }

    // The bank account "300-1" of the bank of the system, kept in the ledger's bank account,
    // its payments made by cheque unless a request says otherwise.
    void aBankAccount() {
        QWidget* bank = screenReady(QStringLiteral("bafpbancos"));
        if (!bank) GTEST_SKIP() << "the platform gives no window the focus";
        steps()[7].fill(*this, bank);
        saved(bank, QString::fromLatin1(steps()[7].check));
        QWidget* a = screenReady(QStringLiteral("bafpctaban"));
        if (!a) GTEST_SKIP() << "the platform gives no window the focus";
        press(a, G::New);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("300-1"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        type(a, "txtcCtaBcaCom", QStringLiteral("CR05010200300"));
        type(a, "txtctacont", QStringLiteral("11010102"));
        type(a, "txtanombre", QStringLiteral("Cooperativa"));
        choose(a, "opgmovdefa", 2);   // "Cheque"
        saved(a, QStringLiteral("SELECT COUNT(*) FROM bactasbanc WHERE cctabancar = '300-1' AND ccuentacon = '1-101-01-02'"
                                " AND ctipmovdef = 'C'"));

        // Its first deposit, 100,000.00 from the cash, typed into "Movimientos Bancarios":
        // the bank's line comes with the amount, Enter on its detail adds the counter-line,
        // which takes the cash account and the balancing credit.
        QWidget* m = screenReady(QStringLiteral("bafpmovban"));
        if (!m) GTEST_SKIP() << "the platform gives no window the focus";
        dialogs.answer(Dialogs::No);   // typed, not imported
        press(m, G::New);
        pick(m, "CmbTipoDoc", 1);   // the deposit after the cheque
        type(m, "TxtMonMovi", QStringLiteral("100000"));
        type(m, "TxtNomBene", QStringLiteral("Cooperativa"));
        click(m->findChild<QWidget*>(QStringLiteral("EdtDesMovi")));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Deposito inicial"));
        auto* lines = m->findChild<CursorGrid*>(QStringLiteral("GrdDetMovi"));
        ASSERT_TRUE(lines);
        lines->setFocus();
        lines->setCurrentIndex(lines->model()->index(0, lines->rows()->columnOf(QStringLiteral("cdetalleli"))));
        QTest::keyClick(lines, Qt::Key_Return);
        ASSERT_EQ(lines->model()->rowCount(), 2);
        QTest::keyClicks(lines, QStringLiteral("1"));   // the first key opens the account cell
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1010101"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        saved(m, QStringLiteral("SELECT COUNT(*) FROM bactasbanc WHERE cctabancar = '300-1' AND nsaldactu = 100000"));
    }

    // The member parameters' page of the liquidations: the first liquidation number, the
    // withdrawal movement that empties the products and the entry type of the liquidation.
    void liquidationParameters() {
        QWidget* p = screenReady(QStringLiteral("asfpparame"));
        if (!p) GTEST_SKIP() << "the platform gives no window the focus";
        press(p, G::Modify);
        ASSERT_TRUE(showPage(p, "paginas", "page4"));
        type(p, "TXTCONSECUTIVO", QStringLiteral("1"));
        pick(p, "cmbcmoviliqui", 1);   // "Retiro", the one that subtracts
        pick(p, "cmbctipasient", 1);   // "Diario General"
        saved(p, QStringLiteral("SELECT COUNT(*) FROM asparamete WHERE cconsliqui = '1' AND cmoviliqui = '0002'"
                                " AND ctipasient = '001'"));
    }

    // The resigned member's firm liquidation from the liquidation screen: his product
    // ticked with the space bar, the surplus paid by a payment request ("Solicitud") on
    // the bank account, the projection, then the firm run answered Yes. Its voucher is
    // printed and the member is liquidated.
    void liquidateTheMember(const QString& paid) {
        PdfRecorder reports;
        auto* s = qobject_cast<members::liquidation::asfpliqaso*>(screenReady(QStringLiteral("asfpliqaso")));
        if (!s) GTEST_SKIP() << "the platform gives no window the focus";
        dialogs.clear();
        type(s, "txtcidasociad", QStringLiteral("101"));
        auto* products = s->findChild<QTableView*>(QStringLiteral("grdproductos"));
        ASSERT_TRUE(products);
        ASSERT_EQ(products->model()->rowCount(), 1);
        products->setFocus(Qt::OtherFocusReason);
        products->setCurrentIndex(products->model()->index(0, 0));
        QTest::keyClick(products, Qt::Key_Space);
        runEvents(10);
        EXPECT_EQ(s->findChild<QLineEdit*>(QStringLiteral("txtremanente"))->text(), paid);
        auto* request = s->findChild<QWidget*>(QStringLiteral("chkcheque"));
        ASSERT_TRUE(request && request->isEnabled()) << "the labour condition pays by request";
        click(request);
        click(s->findChild<QPushButton*>(QStringLiteral("cmdproyeccion")));
        runEvents(10);
        EXPECT_TRUE(dialogs.empty()) << dialogs.texts().join(u'|').toStdString();
        auto* summary = s->projectionForm();
        ASSERT_TRUE(summary && summary->isVisible());
        dialogs.answer(Dialogs::Yes);
        QApplication::setActiveWindow(summary);
        click(summary->firmRunButton());
        runEvents(10);
        EXPECT_EQ(dialogs.texts(), (QStringList{QStringLiteral("¿Realmente desea realizar el proceso?"),
                                                QString::fromUtf8("La operación se realizó con éxito.")}));
        ASSERT_EQ(reports.layouts, QStringList{QStringLiteral("asreliqaso")}) << reports.error.toStdString();
        for (const QString& shown : {QStringLiteral("En Firme."), QStringLiteral("Solicitud de Cheque # 1"), paid})
            EXPECT_TRUE(reports.lastText().contains(shown)) << shown.toStdString() << "\n" << reports.lastText().toStdString();
        closeScreens();
        EXPECT_EQ(conn().scalar(QStringLiteral("SELECT cestasocio FROM asmaestras WHERE cidasociad = '101'")).toString(),
                  QStringLiteral("L"));
        EXPECT_EQ(conn().scalar(QStringLiteral("SELECT nmtoprinci FROM dededucaso WHERE cidasociad = '101'")).toDecimal(), Decimal());
        EXPECT_FALSE(conn().inTransaction());
    }

    // The liquidation's payment request made a cheque ("Aplicación de Solicitudes a
    // Cheques"); the account does not print on continuous forms, so the cheque is stored
    // printed ("A") and "Reimpresión de Cheques" sends it to its first print, as the README
    // says; "Emisión de Cheques" then issues it to "Archivo PDF" with the default cheque
    // layout, which the installation keeps by its own means (the README names its
    // columns). The file "Cheque 1" in the print folder is read back.
    void theRequestIssuedAsAChequeToAPdfFile(const QString& folder) {
        QWidget* a = screenReady(QStringLiteral("bafpaplord"));
        if (!a) GTEST_SKIP() << "the platform gives no window the focus";
        auto* requests = a->findChild<QTableView*>(QStringLiteral("Grdaplicar"));
        ASSERT_TRUE(requests);
        auto* marks = qobject_cast<MarkColumnModel*>(requests->model());
        ASSERT_TRUE(marks);
        ASSERT_EQ(marks->rowCount(), 1);
        requests->setFocus();
        requests->setCurrentIndex(marks->index(0, marks->markColumn()));
        QTest::keyClick(requests, Qt::Key_Space);
        dialogs.clear();
        click(a->findChild<QPushButton*>(QStringLiteral("Botonprocesa1")));
        EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Proceso realizado satisfactoriamente.")});
        closeScreens();
        EXPECT_EQ(open(QStringLiteral("bafpemicks")).messages, QStringList{QStringLiteral("No existen cheques para imprimir")})
            << "stored printed at its application";
        closeScreens();

        chequeMarkedForReprint();
        if (IsSkipped() || HasFatalFailure()) return;

        // The installation's default cheque layout: number, date, beneficiary, amount in
        // figures and in words.
        ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO baencachek (ccodibanca, cctabancar, cconsforma, ntotalines, ndetalines,"
                                               " nleftmargi, nrightmarg, caplforgra, nlineafirm, ncararelle, cfechcorta, cutigrafic,"
                                               " cformgrafi, cpredeterm) VALUES ('', '', '0001', 20, 5, 0, 0, 'N', 0, 3, 'N', 'N', '', 'S')")));
        const struct { const char* code; int row, column; } fields[] = {{"01", 1, 60}, {"13", 3, 50}, {"12", 5, 10}, {"04", 5, 60},
                                                                        {"05", 7, 10}};
        for (const auto& f : fields)
            ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO baformacks (cconsforma, cparametro, nrowparame, ncolparame, cusanegrit,"
                                                   " cusacompri) VALUES ('0001', ?, ?, ?, 'N', 'N')"),
                                    {QString::fromLatin1(f.code), f.row, f.column}))
                << conn().lastError().toStdString();

        SpoolerStandIn spooler;
        QWidget* e = screenReady(QStringLiteral("bafpemicks"));
        if (!e) GTEST_SKIP() << "the platform gives no window the focus";
        dialogs.clear();
        dialogs.answerPrinter(printers::pdfFile());
        dialogs.answer(Dialogs::Yes);   // the default layout, the account having none
        click(e->findChild<QPushButton*>(QStringLiteral("botonprocesa1")));
        EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("No está definido el formato de cheque para la cuenta seleccionada \n\n"
                                                              "¿Desea utilizar el formato predeterminado?")});
        EXPECT_EQ(dialogs.printerRequests().size(), 1);
        EXPECT_TRUE(spooler.arguments().isEmpty()) << "nothing reaches a print queue";
        closeScreens();
        const QDir dir(folder);
        ASSERT_EQ(dir.entryList({QStringLiteral("Cheque*.pdf")}, QDir::Files), QStringList{QStringLiteral("Cheque 1.pdf")});
        const QString text = reporttest::pdfText(dir.filePath(QStringLiteral("Cheque 1.pdf")));
        const QString today = globals().vpbdfechahoy.toString(QStringLiteral("dd/MM/yyyy"));
        for (const QString& shown : {QStringLiteral("50,000.00"), QStringLiteral("CINCUENTA MIL CON 00/100"), today,
                                     QString::fromUtf8("LUIS MORA SOLÍS")})
            EXPECT_TRUE(text.contains(shown)) << shown.toStdString() << "\n" << text.toStdString();
        EXPECT_EQ(conn().scalar(QStringLiteral("SELECT cstatusmov FROM baencadocu WHERE ctipodocum = 'CKS' AND nnumdocume = 1")).toString(),
                  QStringLiteral("A"));
        EXPECT_FALSE(conn().inTransaction());
    }

    // A cheque printed earlier marked for its next print on "Reimpresión de Cheques".
    void chequeMarkedForReprint() {
        QWidget* r = screenReady(QStringLiteral("bafpreimpr"));
        if (!r) GTEST_SKIP() << "the platform gives no window the focus";
        auto* mark = r->findChild<QWidget*>(QStringLiteral("Check1"));
        ASSERT_TRUE(mark);
        mark->setFocus();
        QTest::keyClick(mark, Qt::Key_Space);
        dialogs.clear();
        click(r->findChild<QPushButton*>(QStringLiteral("Botonprocesa1")));
        EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Proceso realizado satisfactoriamente")});
        closeScreens();
    }

    // A print queue installed after the first cheque went to "Archivo PDF": the cheque is
    // sent back to the issue by "Reimpresión de Cheques" and issued again; the printer
    // dialog opens on the kept "Archivo PDF", the user picks the queue, which receives the
    // cheque, and the queue is kept for the next run.
    void theChequeReissuedToTheQueueInstalledLater(const QString& folder) {
        SpoolerStandIn queue(QStringList{QStringLiteral("Cheques")});
        chequeMarkedForReprint();
        if (IsSkipped() || HasFatalFailure()) return;
        QWidget* e = screenReady(QStringLiteral("bafpemicks"));
        if (!e) GTEST_SKIP() << "the platform gives no window the focus";
        dialogs.clear();
        dialogs.answerPrinter(QStringLiteral("Cheques"));
        dialogs.answer(Dialogs::Yes);   // the default layout, the account having none
        click(e->findChild<QPushButton*>(QStringLiteral("botonprocesa1")));
        EXPECT_EQ(dialogs.printerProposals(), QStringList{printers::pdfFile()}) << "the printer chosen last";
        EXPECT_EQ(queue.arguments().mid(0, 2), (QStringList{QStringLiteral("-d"), QStringLiteral("Cheques")}))
            << queue.arguments().join(u' ').toStdString();
        const QString job = QString::fromLatin1(queue.job());
        for (const char* shown : {"50,000.00", "CINCUENTA MIL CON 00/100"})
            EXPECT_TRUE(job.contains(QString::fromLatin1(shown))) << shown << "\n" << job.toStdString();
        closeScreens();
        EXPECT_EQ(QDir(folder).entryList({QStringLiteral("Cheque*.pdf")}, QDir::Files), QStringList{QStringLiteral("Cheque 1.pdf")})
            << "no second file";
        EXPECT_EQ(conn().scalar(QStringLiteral("SELECT cimpresora FROM baimpreusu WHERE cformasist = 'bafpemicks'")).toString(),
                  QStringLiteral("Cheques"));
        EXPECT_EQ(conn().scalar(QStringLiteral("SELECT cstatusmov FROM baencadocu WHERE ctipodocum = 'CKS' AND nnumdocume = 1")).toString(),
                  QStringLiteral("A"));
        EXPECT_FALSE(conn().inTransaction());
    }

    // The page of a screen's tabs brought to the front with a click on its tab.
    static QWidget* showPage(QWidget* screen, const char* tabs, const char* page) {
        auto* t = screen->findChild<QTabWidget*>(QString::fromLatin1(tabs));
        auto* p = screen->findChild<QWidget*>(QString::fromLatin1(page));
        if (!t || !p || t->indexOf(p) < 0) {
            ADD_FAILURE() << tabs << "/" << page;
            return nullptr;
        }
        QTest::mouseClick(t->tabBar(), Qt::LeftButton, {}, t->tabBar()->tabRect(t->indexOf(p)).center());
        return p;
    }
    // An assignment page of two lists: its modify button, "Agregar todos" and its save.
    void assignAll(QWidget* screen, const char* tabs, const char* page) {
        auto* p = qobject_cast<cashdesk::AssignmentPage*>(showPage(screen, tabs, page));
        ASSERT_TRUE(p) << page;
        click(p->modifyButton());
        click(p->findChild<QPushButton*>(QStringLiteral("cmdAdicionaTodos")));
        dialogs.clear();
        click(p->saveButton());
        EXPECT_TRUE(dialogs.empty()) << page << ": " << dialogs.texts().join(u'|').toStdString();
        EXPECT_FALSE(p->isEditing()) << page;
    }


    // The member's loan of 500,000.00 at 12 % in 24 instalments, formalised today, laid out
    // column by column as the README's loan note lays it (no screen grants loans): its
    // collection action typed into its screen, its credit line (level instalments) put in as
    // the credit-line screen keeps it (that screen's own walk lies with the credit area's
    // tests).
    void aLoanAsTheReadmeLaysIt() {
        QWidget* g = screenReady(QStringLiteral("crfpgescob"));
        if (!g) GTEST_SKIP() << "the platform gives no window the focus";
        steps()[6].fill(*this, g);
        saved(g, QString::fromLatin1(steps()[6].check));
        const QString action = conn().scalar(QStringLiteral("SELECT ccodigoges FROM crcodgesti")).toString();
        ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO crcodlinea (ccodigolin, cdetalleli, ccodmoneda, ccrerevolu, cmodcalcin)"
                                               " VALUES ('0000000001', ?, '001', 'N', 'CN')"),
                                {QString::fromUtf8("Crédito personal")}))
            << conn().lastError().toStdString();
        const QDate today = globals().vpbdfechahoy;
        const QDateTime formalised(today, QTime(0, 0)), next(today.addMonths(1), QTime(0, 0));
        ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO crprestamo (cnumoperac, cidasociad, ccodigolin, ccodigoges, nmontoapro,"
                                               " nsaldocred, ntasainter, nnumcuotas, ncuotapres, npagosefec, nfrecupago, cfrecupago,"
                                               " cformapago, dfechaform, dfepagreal, dfeproxabo, dfeprimabo, ctipasient, cnumasient)"
                                               " VALUES ('0000000101', '101', '0000000001', ?, 500000, 500000, 12, 24, 23536.74, 0, 30,"
                                               " '01', 'V', ?, ?, ?, ?, '001', '0000000001')"),
                                {action, formalised, formalised, next, next}))
            << conn().lastError().toStdString();
    }

    // A statement run of every member from the statement screen, to the printer given
    // ("Archivo PDF" when none), its question answered OK; what the run said.
    QStringList statementRunToAPdfFile(const QString& printer = printers::pdfFile()) {
        QWidget* s = screenReady(QStringLiteral("defrestcue"));
        if (!s) {
            ADD_FAILURE() << "the statement screen";
            return {};
        }
        dialogs.clear();
        dialogs.answer(Dialogs::Ok);   // "¿Desea imprimir los estados de cuenta?"
        dialogs.answerPrinter(printer);
        click(s->findChild<QPushButton*>(QStringLiteral("Botonimpresora1")));
        runEvents(20);
        const QStringList said = dialogs.texts();
        closeScreens();
        EXPECT_FALSE(conn().inTransaction());
        return said;
    }
};

// The cashier's day of a new installation through its screens: the savings accounts and
// the product's account, the desk, its cashier and its currency typed in; the cashier
// signs in to the desk and takes a deposit to the member's savings. A statement run of
// that member, who also has a loan laid out as the README says, then goes to "Archivo
// PDF" (no print queue needed): one file "EC_101" in the print folder, the user's
// documents folder on a new database, with his name as it is read, the product with its
// balance and quota, and the loan with its amount, balance and instalment; the header
// names no empty contact and no page number the format does not give. The same run to a
// print queue hands it a job whose text reads the same once the queue has turned it into
// PostScript and back into PDF, as a PDF printer does.
TEST_P(SetupWalkDeskTest, TheCashiersDepositShowsInTheMembersStatementFile) {
    if (!QTest::qWaitForWindowActive(window.get())) GTEST_SKIP() << "the platform gives no window the focus";
    aMemberWithSavings("50000");
    if (IsSkipped() || HasFatalFailure()) return;
    aLoanAsTheReadmeLaysIt();
    if (IsSkipped() || HasFatalFailure()) return;

    const TemporaryHome home;
    ASSERT_TRUE(home.made);
    EXPECT_EQ(statementRunToAPdfFile(), kStatementRunSaid);
    const QDir documents(home.documents());
    ASSERT_EQ(documents.entryList(QDir::Files), QStringList{QStringLiteral("EC_101.pdf")});
    const QString text = reporttest::pdfText(documents.filePath(QStringLiteral("EC_101.pdf")));
    for (const char* shown : {"MORA SOLIS LUIS", "Ahorro a la vista", "50,000.00 50,000.00 5,000.00", "Crédito personal",
                              "500,000.00 500,000.00 23,536.74"})
        EXPECT_TRUE(text.simplified().contains(QString::fromUtf8(shown))) << shown << "\n" << text.toStdString();
    for (const char* absent : {"Hoja", "Tel.", "Fax"})
        EXPECT_FALSE(text.contains(QString::fromUtf8(absent))) << absent << "\n" << text.toStdString();

    // A session with a display prints through the widget destination.
    WidgetReportDestination widgets;
    ReportDestination::install(&widgets);
    const std::unique_ptr<WidgetReportDestination, void (*)(WidgetReportDestination*)> uninstall(
        &widgets, [](WidgetReportDestination*) { ReportDestination::install(nullptr); });
    SpoolerStandIn queue(QStringList{QStringLiteral("Oficina")});
    EXPECT_EQ(statementRunToAPdfFile(QStringLiteral("Oficina")), kStatementRunSaid);
    EXPECT_EQ(queue.arguments().mid(0, 2), (QStringList{QStringLiteral("-d"), QStringLiteral("Oficina")}));
    QFile job(documents.filePath(QStringLiteral("job.pdf")));
    ASSERT_TRUE(job.open(QIODevice::WriteOnly));
    job.write(queue.job());
    job.close();
    const QString ps = documents.filePath(QStringLiteral("job.ps")), printed = documents.filePath(QStringLiteral("printed.pdf"));
    ASSERT_EQ(spawned::run(QStringLiteral("pdftops"), {job.fileName(), ps}).code, 0);
    ASSERT_EQ(spawned::run(QStringLiteral("ps2pdf"), {ps, printed}).code, 0);
    // The two runs print their own time ("Impreso: ... hh:mm:ss"), a second apart at times.
    auto timeless = [](const QString& pdfText) {
        static const QRegularExpression clock(QStringLiteral("\\b\\d{2}:\\d{2}:\\d{2}\\b"));
        return reporttest::normalizedLines(QString(pdfText).replace(clock, QStringLiteral("hh:mm:ss")));
    };
    EXPECT_EQ(timeless(reporttest::pdfText(printed)), timeless(text));
    closeScreens();
    EXPECT_FALSE(conn().inTransaction());
}

// The member's savings from the cashier's day are paid out by his liquidation: the bank
// account with its first deposit and the liquidation parameters typed into their screens,
// the member resigned, and the firm run from the liquidation screen writes the payment
// request of his 50,000.00 and prints its voucher. The request becomes a cheque issued to
// "Archivo PDF" on a workstation without a print queue; a queue installed later receives
// it when it is issued again. A statement run of the member, left without balances, then
// writes no file.
TEST_P(SetupWalkDeskTest, TheLiquidationIsPaidByAChequeIssuedToAPdfFile) {
    if (!QTest::qWaitForWindowActive(window.get())) GTEST_SKIP() << "the platform gives no window the focus";
    aMemberWithSavings("50000");
    if (IsSkipped() || HasFatalFailure()) return;
    aBankAccount();
    if (IsSkipped() || HasFatalFailure()) return;
    liquidationParameters();
    if (IsSkipped() || HasFatalFailure()) return;
    resignTheMember();
    if (IsSkipped() || HasFatalFailure()) return;
    liquidateTheMember(QStringLiteral("50,000.00"));
    if (IsSkipped() || HasFatalFailure()) return;
    const TemporaryHome home;
    ASSERT_TRUE(home.made);
    theRequestIssuedAsAChequeToAPdfFile(home.documents());
    if (IsSkipped() || HasFatalFailure()) return;
    theChequeReissuedToTheQueueInstalledLater(home.documents());
    if (IsSkipped() || HasFatalFailure()) return;

    // The liquidated member has no balance left: his statement has no lines, so the run
    // passes him over and ends with its success message, writing no file.
    EXPECT_EQ(statementRunToAPdfFile(), kStatementRunSaid);
    EXPECT_TRUE(QDir(home.documents()).entryList({QStringLiteral("EC_*")}, QDir::Files).isEmpty());
}

VELNOR_DB_TEST_SUITE(SetupWalkDeskTest);

}  // namespace
