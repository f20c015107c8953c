/*
 * The screen gathers an account, a kind of date, a range and some options, and run turns them into
 * a bankbook::Selection, reads the book into curresult_0114, then exports it, prints it or does
 * both. load must come before init, since the account list is read with the scope that load fills.
 * Handlers of the two lists keep the public variables in step with the choice, while run publishes
 * the rest from the variables of the report. The summarised form and the three other options
 * exclude each other through two handlers that share m_syncing. The export and the report both
 * start from curresult_0114, so the database is read once for the two.
 */
#include "bafrlibros.h"

#include "BankBookWorkbook.h"
#include "ReportChecks.h"
#include "ReportPublics.h"

#include "clases/forms/TabChain.h"
#include "clases/controls/PictureButton.h"
#include "clases/controls/botonimpresora.h"
#include "clases/controls/checkboxqx.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/cmdsalirforma.h"
#include "clases/controls/lbtetiquet.h"
#include "clases/controls/txtfechas.h"
#include "clases/controls/txttexcarc.h"
#include "clases/forms/PublicVariables.h"
#include "clases/print/Prints_Reportes.h"
#include "db/Connection.h"
#include "services/Audit.h"
#include "services/Dialogs.h"
#include "services/ErrorLog.h"
#include "services/FileCheck.h"
#include "services/GlobalState.h"
#include "services/Installation.h"
#include "services/Probes.h"
#include "services/SqlErrors.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString kScreen = QStringLiteral("bafrlibros");
const QString kValidation = QStringLiteral("Mensaje de validación");
const QString kNoRows = QStringLiteral("No se generó información para ejecutar el reporte");
const QString kReadFailed = QStringLiteral("Error al seleccionar los movimientos bancarios");
const QStringList kPublics = {"vpbccuenta_0114",   "vpbcfecha_0114",   "vpbcmodi_0114",  "vpbcfechas_0114",
                              "vpbcfechaini_0114", "vpbcfechafin_0114", "vpbcinicial_0114", "vpbcfinal_0114",
                              "vpbnsuma_0114",     "vpbmovi_0114"};

checkboxqx* box(QWidget* parent, const char* name, const char* caption, const char* tip = nullptr) {
    auto* c = new checkboxqx(QString::fromUtf8(caption), parent);
    c->setObjectName(QString::fromLatin1(name));
    if (tip) c->setToolTip(QString::fromUtf8(tip));
    return c;
}
txtfechas* dateBox(QWidget* parent, const char* name) {
    auto* b = new txtfechas(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setPromodifecha(true);
    return b;
}
}  // namespace

bafrlibros::bafrlibros(QWidget* parent) : frmformsimple(parent) {
    setObjectName(kScreen);
    setWindowTitle(QStringLiteral("Emisión de Libros de Bancos"));
    txtcuenta = new cmbingrsql(this);
    txtcuenta->setObjectName(QStringLiteral("txtcuenta"));
    txtcuenta->setMinimumWidth(300);
    cmbtipo = new cmbingrsql(this);
    cmbtipo->setObjectName(QStringLiteral("cmbtipo"));
    // Each kind is bound by its number written as text; kindChosen and selection turn it back with
    // toInt, so the bound value must stay numeric.
    for (const auto& k : bankbook::dateKinds()) cmbtipo->addBoundItem(QString::fromUtf8(k.text), QString::number(k.value));
    txtini = dateBox(this, "txtini");
    txtfin = dateBox(this, "txtfin");
    ChkSoliCks = box(this, "ChkSoliCks", "Emite solicitudes    ");
    chkEmResum = box(this, "chkEmResum", "Emitir Resumido", "Emite el reporte resumido");
    chkExportarExcel = box(this, "chkExportarExcel", "Exportar datos a Excel", "Exportar Datos Crudos del Reporte a MS Excel");
    chkLotesnoNDB = box(this, "chkLotesnoNDB", "Emite Lotes de Transferencia",
                        "Muestra los lotes de transferencia en lugar de las notas de debito");
    lblArchivo = lbtetiquet::create(this, "lblArchivo", "Ruta y Nombre:");
    txtArchivo = new txttexcarc(this);
    txtArchivo->setObjectName(QStringLiteral("txtArchivo"));
    txtArchivo->setMaxLength(250);
    txtArchivo->setToolTip(QStringLiteral("Ruta y Nombre de la Hoja Electrónica de MS Excel de los datos crudos del Reporte"));
    cmdBuscarDirectorio = pictureButton(this, QStringLiteral("cmdBuscarDirectorio"), QStyle::SP_DirOpenIcon,
                                        QStringLiteral("Buscar un Subdirectorio"));
    Botonimpresora1 = new botonimpresora(this);
    Botonimpresora1->setObjectName(QStringLiteral("Botonimpresora1"));
    Botonimpresora1->setRightLevel(rights::kPrint);
    auto* exit = new cmdsalirforma(this);
    exit->setObjectName(QStringLiteral("Cmdsalirforma1"));

    auto* grid = new QGridLayout;
    int row = 0;
    grid->addWidget(lbtetiquet::create(this, "lblcuenta", "Cuenta Bancaria:"), row, 0);
    grid->addWidget(txtcuenta, row++, 1, 1, 3);
    grid->addWidget(lbtetiquet::create(this, "lbltipo", "Tipo de Fecha:"), row, 0);
    grid->addWidget(cmbtipo, row++, 1);
    grid->addWidget(lbtetiquet::create(this, "lblini", "Fecha Inicial:"), row, 0);
    grid->addWidget(txtini, row, 1);
    grid->addWidget(lbtetiquet::create(this, "lblfin", "Fecha Final:"), row, 2);
    grid->addWidget(txtfin, row++, 3);
    grid->addWidget(ChkSoliCks, row, 1);
    grid->addWidget(chkEmResum, row++, 3);
    grid->addWidget(chkLotesnoNDB, row, 1);
    grid->addWidget(chkExportarExcel, row++, 3);
    grid->addWidget(lblArchivo, row, 0);
    auto* path = new QHBoxLayout;
    path->addWidget(txtArchivo, 1);
    path->addWidget(cmdBuscarDirectorio);
    grid->addLayout(path, row++, 1, 1, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    bankreport::addButtons(layout, Botonimpresora1, exit);
    chainTabs({txtcuenta, cmbtipo, txtini, txtfin, ChkSoliCks, chkEmResum, chkLotesnoNDB, chkExportarExcel, txtArchivo,
               cmdBuscarDirectorio, Botonimpresora1, exit});

    connect(txtcuenta, &QComboBox::currentIndexChanged, this, [this] { accountChosen(); });
    connect(cmbtipo, &QComboBox::currentIndexChanged, this, [this] { kindChosen(); });
    connect(chkEmResum, &QCheckBox::toggled, this, [this](bool on) { summaryToggled(on); });
    // These three share one handler because the state of chkEmResum depends on all of them
    // together, not on the one that changed.
    for (checkboxqx* option : {ChkSoliCks, chkExportarExcel, chkLotesnoNDB})
        connect(option, &QCheckBox::toggled, this, [this] { optionToggled(); });
    // A second connection on the same box, kept apart from optionToggled because it must run even
    // while m_syncing is set: when summaryToggled unticks the export, the path row still has to
    // disappear.
    connect(chkExportarExcel, &QCheckBox::toggled, this, [this](bool on) {
        lblArchivo->setVisible(on);
        txtArchivo->setVisible(on);
        cmdBuscarDirectorio->setVisible(on);
    });
    connect(cmdBuscarDirectorio, &QPushButton::clicked, this, [this] { chooseFolder(); });
    connect(Botonimpresora1, &botonimpresora::allowedClick, this, [this] { run(); });
}

// Declares the public variables before the handlers called by init set them, and reads the user's
// accounts into m_scope for the list.
bool bafrlibros::load() {
    for (const QString& name : kPublics) declarePublic(name);
    return bankreport::loadUserScope(db(), kScreen, &m_scope);
}

bool bafrlibros::init() {
    Connection& c = db();
    Cursor accounts;
    // No account to show closes the screen; the user is told why, as the report of bank
    // documents tells it, rather than seeing the option do nothing.
    if (!bankreport::accountsReady(c, kScreen, bankbook::readAccounts(c, m_scope, &accounts), accounts)) return false;
    txtcuenta->setRowSource(accounts, {QStringLiteral("cctabancar"), QStringLiteral("cnombbanca")}, QStringLiteral("cctabancar"));
    txtcuenta->setCurrentIndex(0);
    cmbtipo->setCurrentIndex(0);
    // Called directly because currentIndexChanged is emitted only when the index really changes; a
    // list already standing at 0 would leave the public variables unset.
    accountChosen();
    kindChosen();
    Cursor params;
    if (!c.exec(QStringLiteral("SELECT crutaimpre FROM geparamgen"), {}, &params)) {
        errorlog::recordLast(kScreen, c);
        return false;
    }
    txtArchivo->setValue(params.isEmpty() ? QString() : params.value(0, 0).toString().trimmed());
    // Hidden by hand to match the unticked export box, since the toggled signal that shows and
    // hides these three has not been emitted yet.
    lblArchivo->hide();
    txtArchivo->hide();
    cmdBuscarDirectorio->hide();
    txtini->inicializafecha();
    txtfin->inicializafecha();
    // Runs after the list is filled, because the default account can be chosen only among its
    // items; when it differs from the first one, accountChosen runs again through the signal.
    met_selcuendefa();
    prp_lnofechsup = fnc_existecampotabla(QStringLiteral("gesegurban"), QStringLiteral("cnofechsup"));
    // The column is read only where the probe found it, as the SELECT would fail on a database
    // without it. A missing column or a null flag both leave "N" in prp_cnofechsup.
    if (prp_lnofechsup == u"S") {
        const Value flag = c.scalar(QStringLiteral("SELECT cnofechsup FROM gesegurban"));
        prp_cnofechsup = flag.isNull() ? QStringLiteral("N") : flag.toString().trimmed();
    }
    setFocusTo(txtcuenta);
    return true;
}

bool bafrlibros::met_selcuendefa() { return bankreport::chooseDefaultAccount(db(), txtcuenta, kScreen, &prp_ccuentdefa); }

void bafrlibros::accountChosen() {
    // Pads the trimmed account with blanks to 35 characters: one of 10 characters gets 25 blanks.
    // A longer one is not cut, because leftJustified truncates only when asked to.
    PublicVariables::set(QStringLiteral("vpbccuenta_0114"), txtcuenta->value().toString().trimmed().leftJustified(35, u' '));
    cmbtipo->setEnabled(true);
    // Moves the user on to the next box only once the screen is visible, so the calls made while
    // it is being prepared do not touch the focus that init sets last.
    if (isVisible()) cmbtipo->setFocus();
}

// Publishes both the number and the text of the chosen kind, so the two variables always describe
// the same entry of the kinds table.
void bafrlibros::kindChosen() {
    const bankbook::DateKind& kind = bankbook::dateKind(int(cmbtipo->value().toInt()));
    PublicVariables::set(QStringLiteral("vpbcfecha_0114"), kind.value);
    PublicVariables::set(QStringLiteral("vpbcmodi_0114"), QString::fromUtf8(kind.text));
    if (isVisible()) txtini->setFocus();
}

// The summarised layout has no requests, batches or export: checking it clears and locks
// them; unchecking frees them again.
void bafrlibros::summaryToggled(bool on) {
    if (m_syncing) return;
    // Unticking an option emits its toggled signal; without the flag optionToggled would run in
    // the middle of the loop and untick the summary the user has just ticked.
    m_syncing = true;
    for (checkboxqx* option : {ChkSoliCks, chkExportarExcel, chkLotesnoNDB}) {
        option->setChecked(false);
        option->setEnabled(!on);
    }
    m_syncing = false;
}

// The summary can be ticked only while the other three are all off. With requests and batches both
// ticked, unticking requests leaves it locked; unticking batches as well frees it.
void bafrlibros::optionToggled() {
    if (m_syncing) return;
    m_syncing = true;
    chkEmResum->setChecked(false);
    chkEmResum->setEnabled(!ChkSoliCks->isChecked() && !chkExportarExcel->isChecked() && !chkLotesnoNDB->isChecked());
    m_syncing = false;
}

void bafrlibros::chooseFolder() {
    const QString folder = Dialogs::current().chooseFolderLabelled(QStringLiteral("Buscar un Subdirectorio"), txtArchivo->value().trimmed(),
                                                                   {QStringLiteral("Seleccionar"), QString()});
    // An empty answer means no folder was chosen, and the path already typed is kept.
    if (!folder.isEmpty()) txtArchivo->setValue(folder);
}

// A fresh snapshot of the boxes on each call. run and met_exportarexcel take their own, so the
// workbook heading matches the rows only while the boxes stay unchanged between the two calls.
bankbook::Selection bafrlibros::selection() const {
    bankbook::Selection s;
    s.account = txtcuenta->value().toString().trimmed();
    s.dateKind = int(cmbtipo->value().toInt());
    s.from = txtini->date();
    s.to = txtfin->date();
    s.requests = ChkSoliCks->isChecked();
    s.batches = chkLotesnoNDB->isChecked();
    return s;
}

bool bafrlibros::met_validaciones() {
    return bankreport::datesPermitted(db(), txtini->date(), txtfin->date(), QStringLiteral(" y menor o inferior a "));
}

// The checks go from the user's permitted dates to the file and then the range, so nothing is read
// or written until all have passed. A refusal among them also leaves result() with the book of the
// previous run.
bool bafrlibros::run() {
    if (!met_validaciones()) return false;
    const bool exporting = chkExportarExcel->isChecked();
    const QString base = bankbook::workbookBase(txtArchivo->value());
    // The path is tested before the book is read, so an unusable one is reported without making
    // the user wait for the data.
    if (exporting) {
        const QString refusal = validararchivo(base, true);
        if (!refusal.isEmpty()) {
            Dialogs::current().message(refusal, QStringLiteral("Reporte de la Cartera de Crédito"), Dialogs::Icon::Stop);
            return false;
        }
    }
    const bankbook::Selection s = selection();
    const QDate today = globals().vpbdfechahoy;
    const QString refusal = bankbook::dateRefusal(s.from, s.to, today);
    // Validity is tested apart from dateRefusal so that an invalid date stops the run even if no
    // refusal text came back; "Fecha Invalida" then stands in for it.
    if (!s.from.isValid() || !s.to.isValid() || !refusal.isEmpty()) {
        Dialogs::current().message(refusal.isEmpty() ? QStringLiteral("Fecha Invalida") : refusal, kValidation, Dialogs::Icon::Stop);
        return false;
    }
    const ReportVariables vars = bankbook::variables(s, today);
    // Only these three names are published before the read; the whole list follows once it has
    // succeeded.
    bankreport::publish({QStringLiteral("vpbcinicial_0114"), QStringLiteral("vpbcfinal_0114"), QStringLiteral("vpbcfechas_0114")}, vars);
    // From here on a run that stops early leaves an empty result rather than the rows of an
    // earlier selection.
    curresult_0114 = Cursor();
    if (s.account.isEmpty()) {
        Dialogs::current().message(kNoRows, QStringLiteral("Mensaje"), Dialogs::Icon::Information);
        return false;
    }
    // The limit depends on the installation and on the flag init read from gesegurban, and is used
    // for the opening balance alone; the documents are read from the selection itself.
    const auto bound = bankbook::upperBound(Installation::current(), prp_lnofechsup == u"S", prp_cnofechsup);
    const auto opening = bankbook::openingBalance(db(), s, bound);
    QString error;
    // The book builds on the opening balance, so a missing balance skips the read and is reported
    // in the same way as a failed one.
    if (!opening || !bankbook::read(db(), s, *opening, &curresult_0114, &error)) {
        errorlog::recordLast(kScreen, db());
        curresult_0114 = Cursor();
        Dialogs::current().message(kReadFailed, QStringLiteral("Mensaje"), Dialogs::Icon::Information);
        return false;
    }
    bankreport::publish(kPublics, vars);
    if (exporting) {
        const QString file = bankbook::workbookFile(base);
        if (!met_exportarexcel(file)) return false;
        // Answering no ends the run as a success, because the export is already done; answering
        // yes goes on to print the same rows.
        if (!Dialogs::current().question(QStringLiteral("Los datos del Reporte fueron exportados Exitosamente\n"
                                                        "¿Desea imprimir o ver el Reporte además de exportarlo?"),
                                         QStringLiteral("Mensaje del Sistema"), Dialogs::YesNo, Dialogs::Yes))
            return true;
    }
    if (curresult_0114.isEmpty()) {
        Dialogs::current().message(kNoRows, QStringLiteral("Mensaje"), Dialogs::Icon::Information);
        return false;
    }
    const QString layout = chkEmResum->isChecked() ? QStringLiteral("baremovli1") : QStringLiteral("baremovlib");
    // The layouts group by type: the account row, of no type, would print as a group of its
    // own, so it is left out while the book has documents (every row carries its balances).
    const Cursor documents = curresult_0114.filtered(
        [](const Cursor& rows, int r) { return !rows.value(r, QStringLiteral("ctipodocum")).toString().trimmed().isEmpty(); });
    // With an account row and 12 documents the report gets the 12; with the account row alone the
    // filter leaves nothing, and the unfiltered rows are passed so that the balances still print.
    const auto report = Prints_Reportes::create(layout, kScreen, QStringLiteral("S"), documents.isEmpty() ? curresult_0114 : documents, vars);
    return report && report->show(this);
}

// Writes curresult_0114 unfiltered, so the workbook also holds the account row that the printed
// report leaves out. It must therefore be called after run has filled the result.
bool bafrlibros::met_exportarexcel(const QString& file) {
    const GlobalState& g = globals();
    const bankbook::Selection s = selection();
    const bankbook::WorkbookHeading heading{g.vpbc_nomempresa, g.vpbc_nomusuario, g.vpbdfechahoy, s.account,
                                            txtcuenta->columnValue(QStringLiteral("cnombbanca")).toString().trimmed(),
                                            s.dateKind, s.from, s.to};
    // The absolute path is for the messages only, so the user can find the file even when a
    // relative path was typed; the workbook is written to the path as given.
    const QString full = QFileInfo(file).absoluteFilePath();
    QString error;
    if (!bankbook::writeWorkbook(file, curresult_0114, heading, &error)) {
        Dialogs::current().message(QStringLiteral("No se pudo guardar el archivo ") + full + QStringLiteral(".\n") + error,
                                   QStringLiteral("Mensaje del sistema"), Dialogs::Icon::Stop);
        return false;
    }
    Dialogs::current().message(QStringLiteral("El archivo fue guardado en ") + full + QStringLiteral(" exitosamente "),
                               QStringLiteral(" Mensaje del sistema"), Dialogs::Icon::Exclamation);
    return true;
}
