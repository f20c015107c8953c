/*
 * Builds the screen for resignation letters, fills it from the database and produces the letters
 * by one of two routes. init must succeed first: it reads the resigned members and the stored
 * sender into cursors that the later methods reuse. Both buttons then follow the same path:
 * values() takes a snapshot of the controls, storeSender keeps the sender, zones loads the zone
 * names, and ResignationLetters turns the cursor into letter rows. printLetters hands those rows
 * to a report with variables, while mergeLetters writes them to a data file and opens a template
 * on it. The choice between one member and the whole list is kept in step by optionValid.
 */
#include "asfrcatren.h"

#include "DocumentMerge.h"

#include "clases/controls/TransientNotice.h"
#include "clases/controls/botonimpresora.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/cmdsalirforma.h"
#include "clases/controls/optiongroupqx.h"
#include "clases/controls/txtfechas.h"
#include "clases/controls/txttexcarc.h"
#include "clases/print/Prints_Reportes.h"
#include "db/Connection.h"
#include "services/Audit.h"
#include "services/Dialogs.h"
#include "services/ErrorLog.h"
#include "services/GlobalState.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace members::resignation;

namespace {
const QString kSystem = QStringLiteral("Mensaje del sistema");

// The parent passed here owns the box, so callers keep a plain pointer and do not delete it. The
// length caps what can be typed, for instance 30 characters for the session number.
txttexcarc* box(QWidget* parent, const QString& name, int length) {
    auto* b = new txttexcarc(parent);
    b->setObjectName(name);
    b->setMaxLength(length);
    return b;
}
// An unset or invalid date becomes an empty text instead of a failure, so letters can be produced
// with either date missing. 5 March 2024 gives "05/03/2024".
QString dayText(const txtfechas* b) { return b->date().isValid() ? b->date().toString(QStringLiteral("dd/MM/yyyy")) : QString(); }
}  // namespace

// Only lays out and connects the controls; no table is read until init. The widgets hang from this
// form or from one of its group boxes, and Qt deletes them with it.
asfrcatren::asfrcatren(QWidget* parent) : frmformsimple(parent) {
    setObjectName(QStringLiteral("asfrcatren"));
    const QString word = globals().vpbc_asociados;

    auto* para = new QGroupBox(QStringLiteral("Para :"), this);
    Optiongroup1 = new optiongroupqx(para);
    Optiongroup1->setObjectName(QStringLiteral("Optiongroup1"));
    // The order of the two addOption calls matters: the first is value 1 (everybody) and the
    // second is value 2 (one member), the numbers that init, optionValid and values() rely on.
    Optiongroup1->addOption(QStringLiteral("Todos los ") + word);
    Optiongroup1->addOption(QStringLiteral("Solo un ") + globals().vpbc_asociado);
    cmbasociado = new cmbingrsql(para);
    cmbasociado->setObjectName(QStringLiteral("cmbasociado"));
    cmbasociado->setMinimumWidth(300);
    auto* paraLayout = new QVBoxLayout(para);
    paraLayout->addWidget(Optiongroup1);
    paraLayout->addWidget(cmbasociado);

    auto* de = new QGroupBox(QStringLiteral("De :"), this);
    txtnombrede = box(de, QStringLiteral("txtnombrede"), 120);
    txtpuesto = box(de, QStringLiteral("txtpuesto"), 120);
    auto* deLayout = new QGridLayout(de);
    deLayout->addWidget(new QLabel(QStringLiteral("Nombre:"), de), 0, 0);
    deLayout->addWidget(txtnombrede, 0, 1);
    deLayout->addWidget(new QLabel(QStringLiteral("Puesto:"), de), 1, 0);
    deLayout->addWidget(txtpuesto, 1, 1);

    auto* fechas = new QGroupBox(QStringLiteral("Fechas y otros:"), this);
    txtfechaemi = box(fechas, QStringLiteral("txtfechaemi"), 60);
    txtsesion = box(fechas, QStringLiteral("txtsesion"), 30);
    txtfechas1 = new txtfechas(fechas);
    txtfechas1->setObjectName(QStringLiteral("txtfechas1"));
    txtfechas2 = new txtfechas(fechas);
    txtfechas2->setObjectName(QStringLiteral("txtfechas2"));
    auto* fLayout = new QGridLayout(fechas);
    fLayout->addWidget(new QLabel(QStringLiteral("Fecha de la Emisión :"), fechas), 0, 0);
    fLayout->addWidget(txtfechaemi, 0, 1);
    fLayout->addWidget(new QLabel(QStringLiteral("Número de la Sesión:"), fechas), 1, 0);
    fLayout->addWidget(txtsesion, 1, 1);
    fLayout->addWidget(new QLabel(QStringLiteral("Fecha de la Sesión:"), fechas), 2, 0);
    fLayout->addWidget(txtfechas1, 2, 1);
    fLayout->addWidget(new QLabel(QStringLiteral("Fecha de la Entrega CKS:"), fechas), 3, 0);
    fLayout->addWidget(txtfechas2, 3, 1);

    cmbformatren = new cmbingrsql(this);
    cmbformatren->setObjectName(QStringLiteral("cmbformatren"));
    Botonimpresora1 = new botonimpresora(this);
    Botonimpresora1->setObjectName(QStringLiteral("Botonimpresora1"));
    Command1 = new QPushButton(QStringLiteral("Word"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setToolTip(QStringLiteral("Genera la Carta en Microsoft Word"));
    auto* exit = new cmdsalirforma(this);
    exit->setObjectName(QStringLiteral("cmdsalirforma"));

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("Formato:"), this));
    bottom->addWidget(cmbformatren);
    bottom->addStretch();
    bottom->addWidget(Botonimpresora1);
    bottom->addWidget(Command1);
    bottom->addWidget(exit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(para);
    layout->addWidget(de);
    layout->addWidget(fechas);
    layout->addLayout(bottom);

    connect(Optiongroup1, &optiongroupqx::userChanged, this, &asfrcatren::optionValid);
    // The lambdas drop the bool that the two methods return; it serves callers that invoke them
    // directly.
    connect(Botonimpresora1, &botonimpresora::allowedClick, this, [this] { printLetters(); });
    connect(Command1, &QPushButton::clicked, this, [this] { mergeLetters(); });
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
}

QString asfrcatren::noMembersMessage() {
    return QStringLiteral("No hay ningun ") + globals().vpbc_asociado + QStringLiteral(" con Status de Renuncias");
}

// Returns false when there is nothing to work with, after telling the user. The format list and
// the session are set before the reads, since they do not depend on them.
bool asfrcatren::init() {
    cmbformatren->addBoundItem(QStringLiteral("Formato 1"), 1);
    cmbformatren->addBoundItem(QStringLiteral("Formato 2"), 2);
    cmbformatren->setValue(1);
    // The session starts as a single blank; values() trims it, so an untouched box reaches the
    // letters as an empty text.
    txtsesion->setValue(QStringLiteral(" "));
    ResignationLetters letters(db());
    // The reads run in this order and stop at the first one that fails. The parameters and the
    // resigned members must also have rows, whereas the sender only has to be readable: having
    // none stored is normal and is reported through m_senderStored.
    const bool ok = db().exec(QStringLiteral("SELECT * FROM asparamete"), {}, &Cur_Param0191) && !Cur_Param0191.isEmpty() &&
                    letters.readResigned(&Cur_Renuncias0191) && !Cur_Renuncias0191.isEmpty() &&
                    letters.readSender(&Cur_Carta_0191, &m_senderStored);
    if (!ok) {
        errorlog::recordLast(objectName(), db());
        Dialogs::current().message(noMembersMessage(), QStringLiteral("Validando..."), Dialogs::Icon::Information);
        return false;
    }
    // The list shows detalle and is bound to cidasociad, which is why values() can take the
    // member's id straight from the list's value.
    cmbasociado->setRowSource(Cur_Renuncias0191, {QStringLiteral("detalle")}, QStringLiteral("cidasociad"));
    // With no stored sender the cursor has no row worth reading, so both boxes stay blank for the
    // user to fill in.
    if (m_senderStored) {
        txtnombrede->setValue(Cur_Carta_0191.value(0, 0).toString().trimmed());
        txtpuesto->setValue(Cur_Carta_0191.value(0, 1).toString().trimmed());
    }
    // The date of issue is placed as text, not as a date control, so the user can reword it before
    // producing the letters.
    txtfechaemi->setValue(ResignationLetters::emissionDate(globals().vpbdfechahoy));
    Optiongroup1->setValue(1);
    // Called directly so that the member list starts disabled and without a selection, whether or
    // not setting the option raises userChanged.
    optionValid();
    return true;
}

void asfrcatren::optionValid() {
    const bool one = Optiongroup1->value() == 2;
    cmbasociado->setEnabled(one);
    // Switching to one member picks the first row, so an id is available at once; the count test
    // covers an empty list. Switching back clears the selection with -1, so no stale member
    // remains on view.
    if (one && cmbasociado->count() > 0) cmbasociado->setCurrentIndex(0);
    if (!one) cmbasociado->setCurrentIndex(-1);
}

// Gathers the controls into one value, so that storing the sender and building the rows work from
// the same data even if the boxes change later.
LetterValues asfrcatren::values() const {
    LetterValues v;
    // Anything other than option 2 means the whole list; the same test in optionValid keeps the
    // list's state in agreement with this flag.
    v.allMembers = Optiongroup1->value() != 2;
    v.memberId = cmbasociado->value().toString().trimmed();
    // The format is forced to 1 or 2. An empty list value converts to 0 and therefore gives format
    // 1.
    v.format = int(cmbformatren->value().toInt()) == 2 ? 2 : 1;
    v.session = txtsesion->value().trimmed();
    v.emission = txtfechaemi->value();
    v.meetingDate = dayText(txtfechas1);
    v.deliveryDate = dayText(txtfechas2);
    v.senderName = txtnombrede->value().trimmed();
    v.senderPosition = txtpuesto->value().trimmed();
    return v;
}

// The sender is kept for the next run; a failure to keep it does not stop the letters.
void asfrcatren::storeSender(const LetterValues& v) {
    ResignationLetters letters(db());
    // The flag filled by init goes in by address, so the call can both consult it and change it
    // for the next letters produced while the form is open.
    if (!letters.storeSender(v.senderName, v.senderPosition, &m_senderStored)) errorlog::recordLast(objectName(), db());
}

// Both callers stop when this returns false. The sender has been stored by then, so a failure here
// does not lose what was typed.
bool asfrcatren::zones(ZoneNames* out) {
    if (out->load(db())) return true;
    errorlog::recordLast(objectName(), db());
    Dialogs::current().message(QStringLiteral("No se pudieron leer las zonas geográficas de los ") + globals().vpbc_asociados +
                                   QStringLiteral("."),
                               kSystem, Dialogs::Icon::Stop);
    return false;
}

bool asfrcatren::printLetters() {
    TransientNotice::show(Botonimpresora1, QStringLiteral("Generando Reporte ..."));
    const LetterValues v = values();
    storeSender(v);
    ZoneNames names;
    if (!zones(&names)) return false;
    // The rows come from the cursor read in init, so a member who resigns while the form is open
    // is not included until it is opened again.
    const Cursor CurFinales = ResignationLetters::printedRows(Cur_Renuncias0191, v, names);
    if (CurFinales.isEmpty()) return false;
    // The report finds its data by these names, which are plain strings: renaming one here
    // compiles but no longer matches a layout that uses the old name.
    ReportVariables vars;
    vars.set(QStringLiteral("cuerpo"), ResignationLetters::letterBody(globals().vpbc_nomempresa));
    vars.set(QStringLiteral("vpbc_fecha"), v.emission);
    vars.set(QStringLiteral("vlcc_sesion"), v.session);
    vars.set(QStringLiteral("vpbc_fechasec"), v.meetingDate);
    vars.set(QStringLiteral("vpbc_fechack"), v.deliveryDate);
    vars.set(QStringLiteral("vpbc_depa"), v.senderName);
    vars.set(QStringLiteral("vpbc_pues"), v.senderPosition);
    auto report = Prints_Reportes::create(ResignationLetters::layoutFor(v.format), QStringLiteral("asfrcatren"),
                                          QStringLiteral("S"), CurFinales, vars);
    // A report that could not be created skips show and counts as not printed.
    const bool printed = report && report->show(this);
    if (printed)
        Dialogs::current().show({QStringLiteral("Las Cartas de Renuncias se han Emitido Correctamente"),
                                 QStringLiteral("Verificando Impresion..."), Dialogs::Icon::Question, Dialogs::YesNo,
                                 Dialogs::No});
    // The session is blanked once the report has been attempted, printed or not. The earlier
    // returns leave it as typed.
    txtsesion->setValue(QStringLiteral(" "));
    return printed;
}

bool asfrcatren::mergeLetters() {
    const auto& g = globals();
    // The audit line is written before the work begins, so it records the request even when a
    // later step ends the merge.
    pro_bitacora(g.vpbcvaloan, g.vpbcvaloac, audit::kPrint, g.vpbcnomfor);
    TransientNotice::show(Command1, QStringLiteral("Generando Carta en Microsoft Word ..."));
    const LetterValues v = values();
    storeSender(v);
    ZoneNames names;
    if (!zones(&names)) return false;
    // The company name goes into the rows themselves here, while printLetters passes it inside the
    // "cuerpo" variable.
    const Cursor CurFinales = ResignationLetters::mergedRows(Cur_Renuncias0191, v, names, g.vpbc_nomempresa);
    if (CurFinales.isEmpty()) return false;
    const MergeFiles files = mergeFiles(db(), v.format);
    // Both paths are needed: one to write the data and one to open the template. When either is
    // empty, the message and title to show come in the same structure.
    if (files.dataFile.isEmpty() || files.templateFile.isEmpty()) {
        Dialogs::current().message(files.message, files.title, Dialogs::Icon::Stop);
        return false;
    }
    QString error;
    // The data file must be complete before proc_docword runs, because the template is opened on
    // it.
    if (!ResignationLetters::mergeData(CurFinales).write(files.dataFile, &error)) {
        // This is a file error, not a database one, so the path and the text are recorded
        // explicitly instead of through recordLast.
        errorlog::record(objectName(), files.dataFile, error);
        Dialogs::current().message(QStringLiteral("No se pudo escribir el archivo de datos de las cartas %1.\n\n%2")
                                       .arg(files.dataFile, error),
                                   kSystem, Dialogs::Icon::Stop);
        return false;
    }
    if (!proc_docword(files.templateFile, files.dataFile)) {
        Dialogs::current().message(QStringLiteral("No se pudo abrir la plantilla %1 en el procesador de textos.")
                                       .arg(files.templateFile),
                                   kSystem, Dialogs::Icon::Stop);
        return false;
    }
    return true;
}
