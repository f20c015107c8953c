// The member listing's output options, the reading of its controls and the print run.
#include "MemberListingExports.h"
#include "asfrmaest.h"

#include "clases/controls/FilterChooser.h"
#include "clases/controls/TransientNotice.h"
#include "clases/controls/botonimpresora.h"
#include "clases/controls/checkboxqx.h"
#include "clases/controls/txtdetalle.h"
#include "clases/controls/txtfechas.h"
#include "clases/controls/txttexcarc.h"
#include "clases/print/Prints_Reportes.h"
#include "services/Dialogs.h"
#include "services/ErrorLog.h"
#include "services/GlobalState.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace members::listing {

namespace {
QString u(const char* t) { return QString::fromUtf8(t); }
const QString kSystem = QStringLiteral("Mensaje del Sistema");
}  // namespace

// Builds the output controls and registers the boxes in m_boxes, through which exportChanged(),
// checkPath() and choices() find them by name. It has to run before any of those.
void asfrmaest::buildOutput(QWidget* panel) {
    auto* grid = new QGridLayout(panel);
    const auto& g = globals();
    const auto box = [&](const char* name, const char* caption, int row, int col) {
        auto* b = new checkboxqx(u(caption), panel);
        b->setObjectName(u(name));
        m_boxes.insert(u(name), b);
        grid->addWidget(b, row, col);
        return b;
    };
    checkboxqx* sheet = box("chkExportar", "Exportar hoja electrónica", 0, 0);
    checkboxqx* raffle = box("chktombola", "Exportar archivo de Sorteos", 0, 1);
    checkboxqx* flat = box("chkTexto", "Exportar a archivo plano", 0, 2);
    checkboxqx* percent = box("chkPorcenEnd", "Mostrar el porcentaje de endeudamiento del asociado", 0, 3);
    sheet->setToolTip(u("Exportar el informe a hoja electrónica"));
    raffle->setToolTip(sheet->toolTip());
    flat->setToolTip(u("Exportar el reporte en texto plano"));
    percent->setToolTip(u("Mostrará por cada asociado su porcentaje de endeudamiento"));
    // Both boxes are created for every client and merely hidden for the others, so lookups by name
    // still find them.
    flat->setVisible(m_ctx.installation.isClient({"0191"}));
    percent->setVisible(m_ctx.installation.isClient({"0143"}));
    // Stays disabled until exportChanged() sees the sheet export ticked.
    percent->setEnabled(false);
    connect(sheet, &checkboxqx::userChanged, this, &asfrmaest::exportChanged);
    // The raffle file and the sheet exclude each other by disabling: this line blocks the sheet
    // while the raffle is ticked, and exportChanged() does the reverse.
    connect(raffle, &checkboxqx::userChanged, this, [sheet, raffle] { sheet->setEnabled(!raffle->isChecked()); });
    connect(flat, &checkboxqx::userChanged, this, [this] { txtRuta->setFocus(); });

    grid->addWidget(new QLabel(u("Ruta"), panel), 1, 0);
    txtRuta = new QLineEdit(panel);
    txtRuta->setObjectName(u("txtRuta"));
    txtRuta->setToolTip(u("Archivo con ruta a donde se generará el archivo con la exportación del informe"));
    const QString folder = defaultExportFolder(db());
    // The default folder travels with the field as a property, so checkPath() can fall back on it
    // without asking the database again. The starting path comes from the same function that
    // checks typed ones, given an empty path.
    txtRuta->setProperty("prp_ruta", folder);
    txtRuta->setText(checkedPath(QString(), folder, g.vpbc_asociados, false));
    grid->addWidget(txtRuta, 1, 1, 1, 2);
    connect(txtRuta, &QLineEdit::editingFinished, this, &asfrmaest::checkPath);
    cmdDir = new QPushButton(u("..."), panel);
    cmdDir->setObjectName(u("cmdDir"));
    cmdDir->setToolTip(u("Establecer el directorio donde se generará el archivo"));
    cmdDir->setFixedWidth(26);
    grid->addWidget(cmdDir, 1, 3);
    connect(cmdDir, &QPushButton::clicked, this, [this] {
        const QString current = QFileInfo(txtRuta->text()).absolutePath();
        const QString chosen = Dialogs::current().chooseFolderLabelled(u("Buscar directorio para generar reporte"), current,
                                                                       {u("Seleccionar ruta"), QString()});
        if (chosen.isEmpty()) return;
        // Only the folder changes and the file name is kept: "/a/lista.xls" with "/b" chosen
        // becomes "/b/lista.xls". setText does not emit editingFinished, so the check is called by
        // hand.
        txtRuta->setText(QDir(chosen).filePath(QFileInfo(txtRuta->text()).fileName()));
        checkPath();
    });

    grid->addWidget(new QLabel(u("Encabezado del Reporte:"), panel), 2, 0);
    Edit1 = new QLineEdit(panel);
    Edit1->setObjectName(u("Edit1"));
    grid->addWidget(Edit1, 2, 1, 1, 3);
    grid->addWidget(new QLabel(u("Orden 1"), panel), 3, 0);
    CmbOrdenRepo = new QComboBox(panel);
    CmbOrdenRepo->setObjectName(u("CmbOrdenRepo"));
    grid->addWidget(CmbOrdenRepo, 3, 1);
    grid->addWidget(new QLabel(u("Orden 2"), panel), 3, 2);
    CmbOrdenRep2 = new QComboBox(panel);
    CmbOrdenRep2->setObjectName(u("CmbOrdenRep2"));
    grid->addWidget(CmbOrdenRep2, 3, 3);
    // Both lists get the same entries, with the column name as item data; that name is what
    // choices() hands over as order1 and order2. The extra entry for client 0478 goes into the
    // first list only.
    for (const OrderItem& item : orderItems(m_ctx.installation, g.vpbc_asociado)) {
        CmbOrdenRepo->addItem(item.shown, item.column);
        CmbOrdenRep2->addItem(item.shown, item.column);
    }
    if (m_ctx.installation.isClient({"0478"})) CmbOrdenRepo->addItem(u(" No. Carné"), u("ccarneaso"));
    grid->addWidget(new QLabel(u("Acta de Afiliación:"), panel), 4, 0);
    txtnAfiliaNum = new QLineEdit(panel);
    txtnAfiliaNum->setObjectName(u("txtnAfiliaNum"));
    txtnAfiliaNum->setMaxLength(10);
    txtnAfiliaNum->setValidator(nullptr);
    txtnAfiliaNum->setInputMask(u("9999999999"));
    grid->addWidget(txtnAfiliaNum, 4, 1);
}

// Keeps the options that depend on the sheet export in step with its box. What is disabled is also
// unticked, because choices() collects ticks without looking at whether a box is enabled.
void asfrmaest::exportChanged() {
    const bool on = m_boxes.value(u("chkExportar"))->isChecked();
    m_boxes.value(u("chktombola"))->setEnabled(!on);
    checkboxqx* percent = m_boxes.value(u("chkPorcenEnd"));
    percent->setEnabled(on && m_ctx.installation.isClient({"0143"}));
    if (!on) percent->setChecked(false);
    // The boxes below are used without a null check, so they must exist whenever this switch is
    // on. Without it, Check49 is left untouched too.
    if (!m_ctx.switches.additionalInfo) return;
    for (const char* info : {"chkVehiculo", "CheckCondiPer", "CheckRedes", "checkBenefi", "checkCondConyu"}) {
        m_boxes.value(u(info))->setEnabled(on);
        if (!on) m_boxes.value(u(info))->setChecked(false);
    }
    // Check49 goes the opposite way: it is available only without the sheet export, and it loses
    // its tick on either change.
    checkboxqx* acta = m_boxes.value(u("Check49"));
    acta->setChecked(false);
    acta->setEnabled(!on);
}

// Called after typing and after a folder is chosen. The field is rewritten with the checked path
// every time, which cannot loop, since setText does not emit editingFinished.
void asfrmaest::checkPath() {
    bool missing = false;
    const bool flat = m_ctx.installation.isClient({"0191"}) && m_boxes.value(u("chkTexto"))->isChecked();
    const QString checked = checkedPath(txtRuta->text(), txtRuta->property("prp_ruta").toString(), globals().vpbc_asociados, flat, &missing);
    if (missing)
        Dialogs::current().message(u("El directorio ingresado para la generación del informe no existe y será sustituido por un"
                                     " directorio por defecto"),
                                   kSystem, Dialogs::Icon::Exclamation);
    txtRuta->setText(checked);
}

// Takes a snapshot of the controls and changes nothing. Values are read whether or not their box
// is ticked, so they mean something only together with the ticked set. The range and companion
// controls are read directly and must have been built by wireRanges() and wireCompanions().
ListingChoices asfrmaest::choices() const {
    ListingChoices ch;
    ch.ticked.clear();
    for (auto it = m_boxes.constBegin(); it != m_boxes.constEnd(); ++it)
        if (it.value()->isChecked()) ch.ticked.insert(it.key());
    for (auto it = m_choosers.constBegin(); it != m_choosers.constEnd(); ++it) ch.lists[it.key()] = it.value()->chosenCodes();
    // Along with its two dates, each range carries whether its button is red, separately from the
    // tick of its box.
    for (const DateRangeControls& d : m_dates) ch.dates[d.box] = {d.from->date(), d.to->date(), isRed(d.button)};
    ch.ageFrom = txtedadA12->value();
    ch.ageTo = txtedadB12->value();
    ch.grossMin = TxtSabrmin->value();
    ch.grossMax = TxtSabrmax->value();
    ch.netMin = TxtSanemin->value();
    ch.netMax = TxtSanemax->value();
    // An unregistered list and a list without a selection both give an empty string, so clients
    // that lack a list need no special case.
    const auto code = [this](const char* list) {
        QComboBox* c = m_combos.value(u(list));
        return c && c->currentIndex() >= 0 ? c->currentData().toString().trimmed() : QString();
    };
    ch.sex = code("cmbsexo");
    ch.shift = code("CmbTurnos");
    ch.line = code("CmbLinPro");
    ch.contract = code("cmbtipocontra");
    // Only choices marked red get an entry; a missing key means the list was not applied, whatever
    // it shows.
    for (const ChoiceControls* c : m_choices)
        if (c->red) ch.marked[c->box] = c->list->currentData().toString().trimmed();
    ch.division = Txtcentro->text();
    ch.department = TxtDeparta->text();
    ch.subDepartment = txtSubDeparta->text();
    ch.zone = txtcodigo->text();
    ch.province = cmbprovincia->currentData().toString();
    ch.canton = cmbcanton->currentData().toString();
    ch.district = cmbdistrito->currentData().toString();
    ch.provinceName = cmbprovincia->currentText();
    ch.cantonName = cmbcanton->currentText();
    ch.districtName = cmbdistrito->currentText();
    ch.childrenOperator = cmboperrelac->currentText();
    ch.children = txtcanthij->value();
    ch.bank = code("CmbBanco");
    ch.procedure = code("cmbtramite");
    // With no list or no selection, closingDate keeps the value it has in a new ListingChoices.
    if (QComboBox* c = m_combos.value(u("cmbdfeccierre")); c && c->currentIndex() >= 0)
        ch.closingDate = c->currentData().toDateTime();
    // The field takes up to ten digits, which can exceed a 32-bit integer (9999999999), hence the
    // 64-bit conversion. An empty field gives 0.
    ch.acta = txtnAfiliaNum->text().trimmed().toLongLong();
    ch.cardDelivered = code("cmb_carne");
    ch.cardNumber = txtcarne->text();
    ch.order1 = CmbOrdenRepo->currentData().toString();
    ch.order2 = CmbOrdenRep2->currentData().toString();
    ch.exportSheet = ch.ticked.contains(u("chkExportar"));
    ch.raffle = ch.ticked.contains(u("chktombola"));
    // The client is tested again here, so a tick alone cannot turn on the flat text for another
    // client.
    ch.flatText = ch.ticked.contains(u("chkTexto")) && m_ctx.installation.isClient({"0191"});
    ch.signature = ch.ticked.contains(u("ChkFirma"));
    ch.percentage = ch.ticked.contains(u("chkPorcenEnd"));
    ch.heading = Edit1->text();
    ch.path = txtRuta->text();
    ch.lineWidth = m_width;
    return ch;
}

// Runs the listing in a fixed order: checks that need no database, the query, the completion of
// the rows, the text lines, and last the output. Each failed check returns before anything is
// stored in the session.
void asfrmaest::run() {
    TransientNotice::show(Botonimpresora1, u("Generando Reporte"));
    ListingChoices ch = choices();
    // The width limit holds only without the sheet export: a width of 239 passes, 240 is refused,
    // and with the sheet ticked any width goes on as long as the folder exists. Flat text and
    // raffle runs are held to the limit too.
    if (ch.exportSheet) {
        const QString folder = QFileInfo(ch.path.trimmed()).absolutePath();
        if (!QDir(folder).exists()) {
            Dialogs::current().message(u("El directorio ingresado para la generación del informe: ") + folder + u(" no existe. ")
                                           + u("Por favor ingrese una ruta válida para generar el reporte a Excel."),
                                       kSystem, Dialogs::Icon::Exclamation);
            return;
        }
    } else if (ch.lineWidth >= 240) {
        Dialogs::current().message(u("DEMASIADAS COLUMNAS A IMPRIMIR"), u("Longitud Máx.(240)"), Dialogs::Icon::Exclamation);
        return;
    }
    // Client 0362: a chosen entry or exit date stands in for the combined dates box; the
    // boxes stay as set after the run.
    if (m_ctx.installation.isClient({"0362"})) {
        for (const QString& box : untickedFor0362(ch)) m_boxes.value(box)->setChecked(false);
        // ch was read before the boxes were unticked and still holds the old ticks, so it is read
        // again. output() takes its own reading later and relies on the boxes staying this way.
        ch = choices();
    }
    ListingResult result = MemberListingQuery(m_ctx).run(db(), ch);
    // A failed query and an empty result show the user the same message further down; only the
    // failure leaves a log entry, with its SQL and error. Rows are completed only after a query
    // that ran.
    if (!result.ran) errorlog::record(objectName(), result.statement.sql, result.error);
    if (result.ran) completeRows(db(), m_ctx, ch, result, [this](const QString& text) {
        if (!text.isEmpty()) TransientNotice::show(Botonimpresora1, text);
    });
    if (!result.ran || result.rows.isEmpty()) {
        Dialogs::current().message(u("Alguno de los Datos es Incorrecto o Falta Información"), u("Mensaje del sistema"),
                                   Dialogs::Icon::Information);
        return;
    }
    session().cursor(u("Cur0502")) = result.rows;
    // m_lines has to be filled before output(), which prints these lines and not the rows.
    m_lines = buildLines(result, ch);
    output(result);
}

// One path is taken, in this order: flat text, raffle, sheet, print. The first two end the run
// after their file; the sheet may go on to the printed report if the user agrees. With none of
// them ticked, the report is shown directly.
void asfrmaest::output(ListingResult& result) {
    const ListingChoices ch = choices();
    const auto& g = globals();
    // Tells the user how an export ended and returns whether the file was written. A warning is
    // shown first but still counts as success.
    const auto told = [](const ExportOutcome& o) {
        if (!o.written) {
            Dialogs::current().message(u("No se pudo generar el archivo ") + o.path + u(".\n\n") + o.error, kSystem,
                                       Dialogs::Icon::Stop);
            return false;
        }
        if (!o.warning.isEmpty()) Dialogs::current().message(o.warning, kSystem, Dialogs::Icon::Exclamation);
        Dialogs::current().message(u("Se ha generado el archivo ") + o.path, kSystem, Dialogs::Icon::Information);
        return true;
    };
    if (ch.flatText) {
        TransientNotice::show(Botonimpresora1, u("Exportando el reporte a archivo plano..."));
        told(exportFlatText(db(), result, ch.path));
        return;
    }
    if (ch.raffle) {
        TransientNotice::show(Botonimpresora1, u("Exportando el reporte a hoja electrónica..."));
        told(exportRaffle(db(), result, ch.path, [this](int percent) {
            TransientNotice::show(Botonimpresora1, u("Exportando datos para la tombola...") + QString::number(percent) + u(" %"));
        }));
        return;
    }
    if (ch.exportSheet) {
        TransientNotice::show(Botonimpresora1, u("Exportando el reporte a hoja electrónica..."));
        // Has to come before exportSheet(), which writes the sheet from the same result. A failure
        // here is reported but does not stop the export.
        if (ch.percentage && m_ctx.installation.isClient({"0143"})) {
            QString error;
            if (!addIndebtedness(db(), result, &error))
                Dialogs::current().message(u("No fue posible calcular el porcentaje de endeudamiento; la columna queda vacía.\n")
                                               + error,
                                           u("Init"), Dialogs::Icon::Stop);
        }
        // A file that could not be written ends the run, so the offer to print follows only a
        // successful export; its default answer is No.
        if (!told(exportSheet(m_ctx, result, ch, {g.vpbc_nomempresa, g.vpbc_asociados}))) return;
        if (!Dialogs::current().question(u("¿Desea imprimir o ver el Reporte además de exportarlo?"), kSystem, Dialogs::YesNo,
                                         Dialogs::No))
            return;
    }
    // The report receives finished text, one row per line in a single "clinea" column, so the
    // layout depends on the installation and the line width and not on the columns chosen.
    Cursor lines(QStringList{u("clinea")});
    for (const QString& line : m_lines.lines) lines.append({Value(line)});
    session().cursor(u("CurRepo0502")) = lines;
    ReportVariables vars;
    vars.set(u("wkencabezado"), m_lines.title);
    vars.set(u("etiqueta"), m_lines.heading);
    vars.set(u("wklinea"), m_lines.signature ? u("S") : u("N"));
    auto report = Prints_Reportes::create(layoutFor(m_ctx.installation, ch.lineWidth), objectName(), u("S"), lines, vars);
    // If no report could be created, the run ends here without a message of its own.
    if (report) report->show(this);
}

}  // namespace members::listing
