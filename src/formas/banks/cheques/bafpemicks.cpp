/*
 * Runs the screen that issues a bank account's pending cheques, to a printer or to text files.
 * Four reads form a chain: the bank gives the accounts, the account gives the cheque numbers, the
 * number gives the grid's rows, and a change at one level reloads the levels below it. process()
 * checks the choices, settles the folder or the printer, gathers the marked rows into one input
 * for ChequeIssue and, after a successful run, reads the chain again from the banks. The loaders
 * read through m_lists, which load() creates, so load() has to come first.
 */
#include "bafpemicks.h"

#include "ChequeReport.h"
#include "ChequeTextFile.h"
#include "clases/controls/RightCheckedButton.h"
#include "clases/controls/checkboxqx.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/cmdsalirforma.h"
#include "clases/controls/lbtetiquet.h"
#include "clases/controls/txttexcarc.h"
#include "clases/grid/GridColumn.h"
#include "clases/print/Printers.h"
#include "db/Connection.h"
#include "services/Audit.h"
#include "services/Dialogs.h"
#include "services/ErrorLog.h"
#include "services/GlobalState.h"
#include "services/SqlErrors.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

using Kind = CursorTableModel::Kind;
const QString kScreen = QStringLiteral("bafpemicks");
const QString kSystem = QStringLiteral("Mensaje del sistema");
const QString kSystemCapital = QStringLiteral("Mensaje del Sistema");

void warn(const QString& text, const QString& title = kSystem) { Dialogs::current().message(text, title, Dialogs::Icon::Exclamation); }

// The question of the default layout, through the screen's dialogs.
class LayoutQuestion final : public cheques::IssueQuestions {
public:
    bool useDefaultLayout() override {
        return Dialogs::current().question(QStringLiteral("No está definido el formato de cheque para la cuenta seleccionada \n\n"
                                                          "¿Desea utilizar el formato predeterminado?"),
                                           kSystem, Dialogs::YesNo, Dialogs::Yes, Dialogs::Icon::Question);
    }
    bool anotherCopy() override {
        return Dialogs::current().question(QStringLiteral("¿Desea emitir una copia del cheque?"), kSystem, Dialogs::YesNo, Dialogs::Yes,
                                           Dialogs::Icon::Question);
    }
};

// The caption is read as UTF-8 because some captions carry accents, such as "Observación
// Resumida"; the object names are plain ASCII, for which Latin-1 is enough.
checkboxqx* box(QWidget* parent, const char* name, const char* caption, bool checked) {
    auto* b = new checkboxqx(QString::fromUtf8(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setChecked(checked);
    return b;
}

cmbingrsql* list(QWidget* parent, const char* name) {
    auto* c = new cmbingrsql(parent);
    c->setObjectName(QString::fromLatin1(name));
    return c;
}

}  // namespace

// Builds and wires the widgets; the lists stay empty until load() fills them.
bafpemicks::bafpemicks(QWidget* parent) : frmsimplenor(parent), m_in(Installation::current()) {
    setObjectName(kScreen);
    cmbtipbanc = list(this, "cmbtipbanc");
    cmbcuebanc = list(this, "cmbcuebanc");
    cmbcheques = list(this, "cmbcheques");
    // The columns are named before the first read so that the grid has its shape while it is
    // empty. process() takes the cheque number from position 0, so nnumdocume must stay first.
    m_cheques.reset({QStringLiteral("nnumdocume"), QStringLiteral("dfechacrea"), QStringLiteral("cbenefbanc"), QStringLiteral("nmontomovi"),
                     QStringLiteral("lmarcadoas")});
    // The model is given the address of m_cheques, so loadCheques() refills that same cursor and
    // then calls refresh() on the model.
    m_model = new CursorTableModel(&m_cheques, this);
    auto amount = gridColumn(QStringLiteral("nmontomovi"), "Monto", 130, Kind::Amount);
    m_model->setColumns({gridColumn(QStringLiteral("nnumdocume"), "N° Documento", 105, Kind::Integer),
                         gridColumn(QStringLiteral("dfechacrea"), "Fecha Doc.", 85, Kind::Text),
                         gridColumn(QStringLiteral("cbenefbanc"), "Beneficiario", 300), amount,
                         gridColumn(QStringLiteral("lmarcadoas"), "Marcado", 60, Kind::Integer)});
    grdaplicar = new QTableView(this);
    grdaplicar->setObjectName(QStringLiteral("grdaplicar"));
    grdaplicar->setModel(m_model);
    grdaplicar->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Selecting a row does not choose it for the run: validar() and process() look at lmarcadoas
    // in m_cheques, not at the grid's selection.
    grdaplicar->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdaplicar->verticalHeader()->hide();
    // The widths go by position and follow the order of setColumns() above. The loop's bound, the
    // list and the columns have to change together, since an index past the list's end is not
    // allowed.
    for (int i = 0; i < 5; ++i) grdaplicar->setColumnWidth(i, QList<int>{105, 85, 300, 130, 60}[i]);
    chkarchivo = box(this, "chkarchivo", "Enviar a un archivo txt", false);
    chkagrupa = box(this, "chkagrupa", "Agrupar detalle por cuenta contable ", true);
    checkresum = box(this, "checkresum", "Observación Resumida", false);
    txtdirectorio = new txttexcarc(this);
    txtdirectorio->setObjectName(QStringLiteral("txtdirectorio"));
    lblruta = lbtetiquet::create(this, "lblruta", "Ruta de los archivos:");
    cmdgetdir = new QPushButton(QStringLiteral("..."), this);
    cmdgetdir->setObjectName(QStringLiteral("cmdgetdir"));
    botonprocesa1 = new RightCheckedButton(QStringLiteral("Procesar"), rights::kProcess, this);
    botonprocesa1->setObjectName(QStringLiteral("botonprocesa1"));
    botonprocesa1->setToolTip(QStringLiteral("Realizar Proceso"));
    auto* exit = new cmdsalirforma(this);
    exit->setObjectName(QStringLiteral("Cmdsalirforma1"));

    auto* choice = new QGridLayout;
    choice->addWidget(lbtetiquet::create(this, "lblbanco", "Inst. Bancaria"), 0, 0);
    choice->addWidget(cmbtipbanc, 0, 1);
    choice->addWidget(lbtetiquet::create(this, "lblcuenta", "N° Cuenta"), 1, 0);
    choice->addWidget(cmbcuebanc, 1, 1);
    choice->addWidget(lbtetiquet::create(this, "lblcheque", "Hasta Cheque"), 2, 0);
    choice->addWidget(cmbcheques, 2, 1);
    choice->setColumnStretch(1, 1);
    auto* options = new QVBoxLayout;
    options->addWidget(chkarchivo);
    auto* folder = new QHBoxLayout;
    folder->addWidget(lblruta);
    folder->addWidget(txtdirectorio, 1);
    folder->addWidget(cmdgetdir);
    options->addLayout(folder);
    options->addWidget(chkagrupa);
    options->addWidget(checkresum);
    auto* top = new QHBoxLayout;
    top->addLayout(choice, 3);
    top->addLayout(options, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(botonprocesa1);
    buttons->addWidget(exit);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grdaplicar, 1);
    layout->addLayout(buttons);
    resize(860, 500);
    // Called once by hand because chkarchivo starts unchecked and its signal is not connected yet;
    // the folder's fields therefore start hidden.
    toggleFiles();

    // The three lists react to the user's own changes here. When code sets a value, the loader
    // calls the next loader itself, so the chain does not depend on these signals.
    connect(cmbtipbanc, &cmbingrsql::userChanged, this, [this] { loadAccounts(); });
    connect(cmbcuebanc, &cmbingrsql::userChanged, this, [this] { loadNumbers(); });
    connect(cmbcheques, &cmbingrsql::userChanged, this, [this] { loadCheques(); });
    // Checking the box proposes a folder and replaces what the field held; unchecking it just
    // hides the fields and leaves their text. When gesegurban has no row, proposedFolder()
    // receives an empty string. A failed read is told and leaves the field as it was.
    connect(chkarchivo, &checkboxqx::userChanged, this, [this] {
        toggleFiles();
        if (!chkarchivo->isChecked()) return;
        Cursor route;
        if (!db().exec(QStringLiteral("SELECT crutatrans FROM gesegurban"), {}, &route)) {
            Dialogs::current().message(QStringLiteral("Error al seleccionar la ruta"), kSystemCapital, Dialogs::Icon::Stop);
            return;
        }
        txtdirectorio->setValue(cheques::proposedFolder(route.isEmpty() ? QString() : route.value(0, 0).toString()));
    });
    connect(cmdgetdir, &QPushButton::clicked, this, [this] {
        const QString chosen = Dialogs::current().chooseFolder(QStringLiteral("Ruta de los archivos"), txtdirectorio->value());
        // An empty answer means that no folder was chosen, and the present one stays.
        if (!chosen.isEmpty()) txtdirectorio->setValue(chosen);
    });
    // process() makes no rights check of its own, so the button has to reach it through
    // allowedClick and not through the plain click.
    connect(botonprocesa1, &RightCheckedButton::allowedClick, this, [this] { process(); });
}

// False when the scope cannot be read, the bank query fails or no bank has pending cheques. The
// last two are told to the user, by loadBanks() and below; the first returns without a message
// from here.
bool bafpemicks::load() {
    // The screen's own caption, in place of the option's.
    setWindowTitle(QStringLiteral("  Emisión de Cheques"));
    std::optional<AccountScope> scope = AccountScope::load(db(), globals().vpbc_codusuario);
    if (!scope) return false;
    // Has to exist before loadBanks(), which uses it at once.
    m_lists = std::make_unique<cheques::IssueLists>(db(), *scope, m_in);
    if (!loadBanks()) return false;
    if (m_banks.isEmpty()) {
        Dialogs::current().message(QStringLiteral("No existen cheques para imprimir"), kSystem, Dialogs::Icon::Information);
        return false;
    }
    setFocusTo(cmbtipbanc);
    return true;
}

// False means that the query failed; an empty list of banks still counts as success, and load()
// decides what to do with it. After a failure the combo and the lower lists are not reloaded.
bool bafpemicks::loadBanks() {
    if (!m_lists->banks(&m_banks)) {
        warn(sqlErrorMessage(db()), QStringLiteral("Inconsistencia ejecutando sentencia SQL"));
        return false;
    }
    cmbtipbanc->setRowSource(m_banks, {QStringLiteral("cnombbanca"), QStringLiteral("ccodibanca")}, QStringLiteral("ccodibanca"));
    // Choosing the first row settles the rest of the chain: loadAccounts() reads the combo's
    // value, not m_banks, so the value must be set before that call.
    if (!m_banks.isEmpty()) cmbtipbanc->setValue(m_banks.value(0, QStringLiteral("ccodibanca")));
    loadAccounts();
    return true;
}

// The old accounts are cleared first, so that those of the previous bank do not stay when no bank
// is chosen; the query is then skipped. A failed read warns and still goes on to loadNumbers(), so
// that the lower lists are worked out again too.
void bafpemicks::loadAccounts() {
    m_accounts.clear();
    if (!cmbtipbanc->value().toString().trimmed().isEmpty() && !m_lists->accounts(cmbtipbanc->value().toString(), &m_accounts))
        warn(sqlErrorMessage(db()), QStringLiteral("Error ejecutando sentencia SQL"));
    cmbcuebanc->setRowSource(m_accounts, {QStringLiteral("cbenefbanc"), QStringLiteral("cctabancar")}, QStringLiteral("cctabancar"));
    if (!m_accounts.isEmpty()) cmbcuebanc->setValue(m_accounts.value(0, QStringLiteral("cctabancar")));
    loadNumbers();
}

// Works as loadAccounts() does, one level down: clear, read if an account is chosen, preselect the
// first row, pass on to the cheques.
void bafpemicks::loadNumbers() {
    m_numbers.clear();
    if (!cmbcuebanc->value().toString().trimmed().isEmpty() && !m_lists->numbers(cmbcuebanc->value().toString(), &m_numbers))
        warn(sqlErrorMessage(db()));
    cmbcheques->setRowSource(m_numbers, {QStringLiteral("nnumdocume"), QStringLiteral("cbenefbanc")}, QStringLiteral("nnumdocume"));
    // The numbers come highest first, so the preselected one takes in all the pending cheques.
    // With 101 to 105 pending, 105 is set and five rows are listed; choosing 103 leaves 101 to
    // 103.
    if (!m_numbers.isEmpty()) cmbcheques->setValue(m_numbers.value(0, QStringLiteral("nnumdocume")));
    loadCheques();
}

// With no number chosen the query is skipped and the local cursor stays empty, so the copy below
// empties the grid.
void bafpemicks::loadCheques() {
    Cursor read;
    const Value upTo = cmbcheques->value();
    if (!upTo.isNull() && !upTo.toString().trimmed().isEmpty() && !m_lists->cheques(cmbcuebanc->value().toString(), upTo.toInt(), &read)) {
        warn(sqlErrorMessage(db()));
        return;
    }
    m_cheques.clear();
    for (int r = 0; r < read.rowCount(); ++r) m_cheques.append(read.row(r));
    m_model->refresh();
}

void bafpemicks::toggleFiles() {
    const bool files = chkarchivo->isChecked();
    txtdirectorio->setVisible(files);
    lblruta->setVisible(files);
    cmdgetdir->setVisible(files);
}

// The checks follow the order of the chain, from bank to marked rows, and stop at the first that
// fails, so the user sees one message at a time.
bool bafpemicks::validar() {
    // The comma operator shows the message first and then gives false as the result, since warn()
    // itself returns nothing.
    if (cmbtipbanc->value().toString().trimmed().isEmpty()) return warn(QStringLiteral("Debe seleccionar la institucion bancaria bancaria")), false;
    if (cmbcuebanc->value().toString().trimmed().isEmpty()) return warn(QStringLiteral("Debe seleccionar la cuenta bancaria")), false;
    if (cmbcheques->value().toString().trimmed().isEmpty())
        return warn(QStringLiteral("Debe seleccionar el cheque hasta el que desea imprimir")), false;
    if (m_cheques.isEmpty()) return warn(QStringLiteral("No existen cheques para imprimir")), false;
    bool marked = false;
    // Any value of lmarcadoas other than 0 counts as marked, the same test process() uses to
    // collect the cheques.
    for (int r = 0; r < m_cheques.rowCount(); ++r) marked = marked || m_cheques.value(r, QStringLiteral("lmarcadoas")).toInt() != 0;
    if (!marked) return warn(QStringLiteral("Debe seleccionar algún cheque para imprimir")), false;
    return true;
}

bool bafpemicks::choosePrinter(QString* printer) {
    const QString user = globals().vpbc_codusuario;
    // The printer dialog opens every run on the printer kept for the user and this screen,
    // so that a user who once chose "Archivo PDF" can send the next cheques to a queue;
    // a kept printer the workstation no longer offers opens it on the workstation's own.
    QString kept;
    // A failed lookup is treated as no kept printer: the dialog opens without a proposal and the
    // run goes on.
    if (!cheques::func_direcimpre(db(), user, kScreen, &kept)) kept.clear();
    const QString proposed = printers::available().contains(kept) ? kept : QString();
    *printer = Dialogs::current().choosePrinter(QStringLiteral("Imprimir cheques"), proposed);
    // A cancelled dialog ends the run without a message; client 0151 goes on with the
    // default queue.
    if (printer->isEmpty()) return m_in.isClient({"0151"});
    // The comparison is with the kept name, not the proposed one. If "A" is kept but no longer
    // offered, the dialog opens without a proposal; choosing "B" then replaces "A", while choosing
    // the printer already kept writes nothing.
    if (*printer != kept) cheques::keepPrinter(db(), user, kScreen, *printer);
    return true;
}

// The order spares the user needless dialogs: a blank folder is refused first, then the choices
// are checked, and the folder's own check or the printer dialog comes last. True means that the
// run succeeded.
bool bafpemicks::process() {
    const bool files = chkarchivo->isChecked();
    if (files && txtdirectorio->value().trimmed().isEmpty()) {
        warn(QStringLiteral("Debe incluir la ruta de los archivos"), kSystemCapital);
        return false;
    }
    if (!validar()) return false;
    QString printer;
    if (files) {
        const QString problem = cheques::folderProblem(txtdirectorio->value());
        if (!problem.isEmpty()) {
            Dialogs::current().message(problem, QString::fromUtf8(cheques::kFolderCheckTitle), Dialogs::Icon::Stop);
            return false;
        }
    } else if (!choosePrinter(&printer)) {
        return false;
    }
    cheques::IssueInput in;
    in.bank = cmbtipbanc->value().toString().trimmed();
    in.bankName = cmbtipbanc->columnValue(QStringLiteral("cnombbanca")).toString().trimmed();
    in.account = cmbcuebanc->value().toString().trimmed();
    // Column 0 is nnumdocume. With 101 and 103 marked and 102 not, in.cheques becomes 101, 103, in
    // the grid's order.
    for (int r = 0; r < m_cheques.rowCount(); ++r)
        if (m_cheques.value(r, QStringLiteral("lmarcadoas")).toInt() != 0) in.cheques.push_back(m_cheques.value(r, 0).toInt());
    in.toFiles = files;
    in.folder = txtdirectorio->value().trimmed();
    // Empty for a run to files, and for client 0151 after a cancelled dialog, where it stands for
    // the default queue.
    in.printer = printer;
    in.groupLines = chkagrupa->isChecked();
    in.summary = checkresum->isChecked();
    in.user = globals().vpbc_codusuario;
    in.workingDate = globals().vpbdfechahoy;
    in.signatureFolder = cheques::signatureFolder();
    // Client 0478: the account's cincfeccks dates the entries on the cheque's day.
    if (m_in.isClient({"0478"}) && m_in.hasColumn(QStringLiteral("bactasbanc"), QStringLiteral("cincfeccks"))) {
        // hasColumn() is asked first because a SELECT naming a column the table lacks would fail.
        const QString own = db().scalar(QStringLiteral("SELECT cincfeccks FROM bactasbanc WHERE cctabancar = ?"), {in.account}).toString();
        // A blank value becomes "N" and " S " becomes "S". For other clients, or without the
        // column, the field keeps the default of IssueInput.
        in.prp_cincfecbco = own.trimmed().isEmpty() ? QStringLiteral("N") : own.trimmed();
    }
    // Handed to run() by reference, so that the run can put its questions to the user before it
    // returns.
    LayoutQuestion question;
    const cheques::IssueResult r = cheques::ChequeIssue(db(), m_in).run(in, question);
    if (!r.ok) {
        // The failing statement goes to the workstation's log for support, not to the user.
        if (!db().lastError().isEmpty()) errorlog::recordLast(kScreen, db());
        // The step's own message, if there is one, comes before the general one, so a failure can
        // show two dialogs. The lists are not read again in this case.
        if (!r.message.isEmpty()) Dialogs::current().message(r.message, kSystemCapital, Dialogs::Icon::Stop);
        Dialogs::current().message(QStringLiteral("No se pudieron actualizar los datos, por lo que es imposible imprimir los cheques\n"
                                                  "Por favor consulte al Proveedor del Sistema"),
                                   kSystemCapital, Dialogs::Icon::Stop);
        return false;
    }
    for (const QString& notice : r.notices) Dialogs::current().message(notice, kSystemCapital, Dialogs::Icon::Information);
    // Reads the pending cheques again and goes back to the first bank. The result is not used: the
    // cheques are already issued, so a failed read warns but process() still answers true.
    loadBanks();
    return true;
}
