/*
 * Shows and saves the single row of bank security parameters. build() lays out three panels and
 * wires the buttons and boxes, then load() works out from the installation which optional columns
 * exist, and that list drives both what the maintenance group reads and what met_actusentsql
 * writes. The group calls back into the met_ methods: the form is filled from its row, locked or
 * opened for a modify, checked by met_validsalvar and checked once more by met_procpresalv just
 * before the save. The host-to-host consecutive is the one value compared with the database, since
 * it must not go down.
 */
#include "bafpsegban.h"

#include "clases/controls/checkboxqx.h"
#include "clases/controls/lbtetiquet.h"
#include "clases/controls/txtdetalle.h"
#include "clases/controls/txttexcarc.h"
#include "clases/forms/FillScope.h"
#include "clases/forms/TemplatePicker.h"
#include "clases/maintenance/cmgmantsim.h"
#include "schema/banks/BankRecords.h"
#include "services/Dialogs.h"
#include "services/FileCheck.h"
#include "services/FolderFiles.h"
#include "services/GlobalState.h"
#include "services/Runners.h"

#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QStyle>
#include <QVBoxLayout>

namespace {

const QString kValidating = QStringLiteral("Validando...");

// The control is named after its column, so "cenviaword" becomes "chkcenviaword"; the lookups by
// name further down depend on this. Captions go through UTF-8 because they carry accents, while
// column names are plain Latin letters. Without a tip the field keeps its default one.
Field check(const char* column, const char* caption, const char* tip = nullptr) {
    Field f{QStringLiteral("chk") + QLatin1String(column), QString::fromUtf8(caption), FieldKind::Check, 0, {},
            QString::fromLatin1(column)};
    if (tip) f.tip = QString::fromUtf8(tip);
    return f;
}

// Same naming rule with "txt": "nconsech2h" becomes "txtnconsech2h". The mask limits what can be
// typed, and the 0 length leaves the size to it.
Field number(const char* column, const char* caption, const char* mask, const char* tip = nullptr) {
    Field f{QStringLiteral("txt") + QLatin1String(column), QString::fromUtf8(caption), FieldKind::Amount, 0,
            QString::fromLatin1(mask), QString::fromLatin1(column)};
    if (tip) f.tip = QString::fromUtf8(tip);
    return f;
}

// Unlike the other two helpers this one names a browse button beside the box; build() later finds
// that button by this name to connect it.
Field path(const char* column, const char* caption, int length, const char* button, const char* tip) {
    Field f{QStringLiteral("txt") + QLatin1String(column), QString::fromUtf8(caption), FieldKind::Text, length, {},
            QString::fromLatin1(column)};
    f.buttonName = QString::fromLatin1(button);
    f.tip = QString::fromUtf8(tip);
    return f;
}

}  // namespace

bafpsegban::bafpsegban(QWidget* parent) : frmsimplenor(parent) {
    setObjectName(QStringLiteral("bafpsegban"));
    setWindowTitle(QStringLiteral("Parámetros de Seguridad Bancaria"));
    build();
}

// Panels must be added in the order values, paths, switches: the caption indent below takes the
// last panel to be the one with the check boxes. The buttons and boxes are looked up by name, so
// the connections come after the panels that create them.
void bafpsegban::build() {
    m_frame = new QGroupBox(QStringLiteral(" Seguridad Bancaria "), this);
    m_frame->setObjectName(QStringLiteral("fraSeguridad"));
    auto* inner = new QVBoxLayout(m_frame);
    inner->setContentsMargins(0, 0, 0, 0);
    auto* values = new QWidget(m_frame);
    auto* paths = new QWidget(m_frame);
    auto* switches = new QWidget(m_frame);
    inner->addWidget(values);
    inner->addWidget(paths);
    inner->addWidget(switches);

    Field transfer = path("crutatrans", "Ruta archivo:", 250, "cmdrutatrans",
                          "Define la ruta de salida de los archivos de transferencias.");
    Field templ = path("crutadocum", "Ruta Doc.", 60, "cmdrutadocum", "");
    Field letter{QStringLiteral("txtccartatran"), QStringLiteral("Formato de Carta de Transferencia"), FieldKind::Text, 14,
                 {}, QStringLiteral("ccartatran")};
    Field hostNumber = number("nconsech2h", "", "99999");
    // Keeps the number on the row of the check box listed just before it, which is why its own
    // caption is empty.
    hostNumber.sameRow = true;
    m_form.add(new FieldPanel(values, {
        number("nnumdiarei", "Días Reimpresión de Cheques:", "99999"),
        number("nnumdiaren", "Días Renumeración de Cheques:", "99999"),
        number("nnumdiaent", "Días Permite Reversar Entrega :", "99999",
               "Días en que se puede pasar un cheque de entregado a no entregado"),
        number("nmindiacie", "Mínimo de días para el cierre:", "99999"),
        number("nlongcuent", "Longitud Cuenta Larga (CC) :", "99", "Longitud de la cuenta larga en Costa Rica"),
        letter,
    }, 2));
    m_form.add(new FieldPanel(paths, {transfer, templ}));
    // A caption of its own that continues the text of the cagrectaas box, so it must directly
    // follow that box in the list.
    Field secondLine{QStringLiteral("lbtcagrectaas2"), QStringLiteral("y movimientos bancarios"), FieldKind::Caption};
    m_form.add(new FieldPanel(switches, {
        check("csegurbanc", "Modificar consecutivos"),
        check("cutifecliq", "Modificar Fecha de Liquidación"),
        check("cocultsald", "Ocultar Saldos"),
        check("cligaasoci", "Ligar con Asociados"),
        check("cmodconcil", "Modificar Mes de Conciliación"),
        check("cmodsalcon", "Modificar Saldos de Conciliaciones"),
        check("cmodicuent", "Permite modificar la cuenta en transferencias bancarias",
              "Permite modificar la cuenta en transferencias bancarias,generadas por nota de debito"),
        check("cordengene", "Ordenar por cuenta contable (Generación de Movimientos)"),
        check("cenviaword", "Utilizar plantilla para transferencia"),
        check("cgenuniant", "Generar un único asiento en la Aplicación de solicitudes de transferencia"),
        check("cuticonftr", "Utiliza el consecutivo del formato de transferencia, sino utiliza el de la cuenta bancaria"),
        check("cagrectaas", "Ingresar cuentas bancarias de asociados desde generación de solicitudes "),
        secondLine,
        check("pergensoli", "Permite generar solicitudes ligadas al  Maestro",
              "Permite generar la solicitud si está ligada al maestro"),
        check("cnofechsup", "No permite ingresar movimientos con fecha mayor a la del sistema",
              "Al marcar este parámetro no se permite el ingreso de documentos bancarios con fecha superior a la fecha del "
              "sistema en los procesos de generación de movimientos bancarios y generación de solicitudes."),
        check("cactimaest",
              "Activa la lógica en el proceso de generación de solicitudes para vincular a diferentes maestros de registros",
              "Al marcar este parámetro permite vincular a diferentes maestros de registros del sistema cuando se marca la "
              "opción de ligar al maestro en el proceso de generación de solicitudes"),
        check("cusaconh2h", "Utilizar consecutivo de HOST2HOST en archivos de tranferencias"),
        hostNumber,
    }));
    m_form.setColumns(&schema::bankSecurityColumns());
    // The second line of a check box's caption starts where its text does.
    for (FieldPanel* p : m_form.panels()) {
        QMargins m = p->grid()->contentsMargins();
        // The wide margin goes above the first panel and below the last; the 2 pixels elsewhere
        // make the three panels read as one block inside the frame.
        m.setTop(p->container() == values ? 12 : 2);
        m.setBottom(p->container() == switches ? 12 : 2);
        p->grid()->setContentsMargins(m);
    }
    // The indent adds up the grid's spacing, the tick box's width and the gap before its text, as
    // the current style gives them. With 6, 13 and 4 pixels the second line starts 23 pixels in.
    if (lbtetiquet* second = m_form.label(QStringLiteral("lbtcagrectaas2")))
        second->setIndent(m_form.panels().back()->grid()->horizontalSpacing() + style()->pixelMetric(QStyle::PM_IndicatorWidth)
                          + style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing));
    // path() was given an empty tip for this field, so the button gets its own here. The pointer
    // is used unchecked: renaming the button in one place alone would break this line.
    findChild<QPushButton*>(QStringLiteral("cmdrutadocum"))->setToolTip(QStringLiteral("Buscar Ruta del Documento"));

    m_grp = new cmgmantsim(this);
    // From here on the group drives the screen through the met_ methods of this object.
    m_grp->setCallbacks(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(12);
    layout->addWidget(m_frame);
    layout->addStretch(1);
    layout->addWidget(m_grp);
    m_form.chainTabOrder(m_grp->button(MaintenanceGroup::Modify));

    connect(findChild<QPushButton*>(QStringLiteral("cmdrutatrans")), &QPushButton::clicked, this, [this] { browseFolder(); });
    connect(findChild<QPushButton*>(QStringLiteral("cmdrutadocum")), &QPushButton::clicked, this, [this] { browseTemplate(); });
    auto* templateBox = m_form.get<checkboxqx>(QStringLiteral("chkcenviaword"));
    // As clicked is not emitted when code sets a box, a value loaded from the row does not run
    // this; met_actuobjsmod brings the button in line with the box instead.
    connect(templateBox, &QAbstractButton::clicked, this, [this](bool on) { templateToggled(on); });
    auto* hostBox = m_form.get<checkboxqx>(QStringLiteral("chkcusaconh2h"));
    // The consecutive can be typed only while its box is ticked; met_actuobjsmod applies the same
    // rule when a modify starts.
    connect(hostBox, &QAbstractButton::clicked, this, [this](bool on) {
        m_form.setFieldEnabled(QStringLiteral("txtnconsech2h"), on);
    });
}

bool bafpsegban::load() {
    Cursor r;
    // A failed query and an empty table are treated alike: the user is warned, the three settings
    // keep their previous values, and the load goes on to return true.
    if (sqlqry(QStringLiteral("SELECT cocultsald, cligaasoci, cagrectaas FROM gesegurban LIMIT 1"), {}, &r) != 1
        || r.isEmpty()) {
        Dialogs::current().message(QStringLiteral("No se puede accesar la tabla de Seguridad de Bancos.  Favor revisar"),
                                   QStringLiteral("Mensaje del Sistema"), Dialogs::Icon::Exclamation);
    } else {
        prp_cocultsald = r.value(0, 0).toString().trimmed();
        prp_cligaasoci = r.value(0, 1).toString().trimmed();
        prp_cagrectaas = r.value(0, 2).toString().trimmed();
    }
    // The switches come first because the column list is made from them, and the list must be
    // ready before met_ejeciniciar hands it to the group.
    m_switches = banks::BankSecuritySwitches::of(Installation::current());
    m_columns = banks::bankSecurityColumnList(m_switches);
    // Two conditions: the column has to exist and this installation has to show it. When it exists
    // but is not shown, the box stays hidden.
    m_form.setShown(QStringLiteral("chkpergensoli"), m_switches.pergensoli && m_switches.pergensoliShown);
    m_form.setShown(QStringLiteral("chkcnofechsup"), m_switches.nofechsup);
    m_form.setShown(QStringLiteral("chkcactimaest"), m_switches.actimaest);
    m_form.setShown(QStringLiteral("chkcusaconh2h"), m_switches.hostToHost);
    m_form.setShown(QStringLiteral("txtnconsech2h"), m_switches.hostToHost);
    // The button starts hidden and appears in a modify when the template box is ticked.
    findChild<QPushButton*>(QStringLiteral("cmdrutadocum"))->hide();
    return true;
}

QString bafpsegban::outgoingFolder() {
    // filePath only joins the names; it neither checks for the folder nor creates it.
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath(QStringLiteral("envios"));
}

QString bafpsegban::lettersFolder() {
    // The folder is tested at each call, so one created while the program runs is picked up the
    // next time.
    const QString letters = TemplatePicker::installationFolder();
    return QDir(letters).exists() ? letters : QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

// ---------------------------------------------------------------------------- callbacks

void bafpsegban::met_ejeciniciar() {
    m_grp->prp_nombretabla = QStringLiteral("GeSegurBan");
    m_grp->prp_descritabla = QStringLiteral("Parámetros de Seguridad Bancaria");
    m_grp->prp_generotabla = QStringLiteral("3");
    // The group reads just these columns, so a database lacking an optional one is not asked for
    // it.
    m_grp->prp_campostabla = m_columns;
    // No filter is needed, as the table holds one row.
    m_grp->vpbc_filtrdatos = {};
}

// Copies the group's current row into the controls; the opposite way is met_actusentsql.
void bafpsegban::met_actuobjssql() { m_form.read(m_grp->row()); }

// Locked again as the screen opens: the template's path shown, its button hidden.
void bafpsegban::met_desactvobjs() {
    m_form.setAllEnabled(false);
    // templateToggled may have hidden the path during an edit, so it is shown again explicitly.
    m_form.setShown(QStringLiteral("txtcrutadocum"), true);
    findChild<QPushButton*>(QStringLiteral("cmdrutadocum"))->hide();
}

void bafpsegban::met_actuobjsmod() {
    // Everything is opened first and the exceptions are closed after it; in the other order this
    // call would undo them.
    m_form.setAllEnabled(true);
    m_form.setFieldEnabled(QStringLiteral("chkpergensoli"), m_switches.pergensoliShown);
    m_form.setFieldEnabled(QStringLiteral("chkcusaconh2h"), m_switches.hostToHost);
    // Both the installation's switch and the ticked box are needed, so the box must already hold
    // the row's value when this runs.
    m_form.setFieldEnabled(QStringLiteral("txtnconsech2h"),
                           m_switches.hostToHost && m_form.get<checkboxqx>(QStringLiteral("chkcusaconh2h"))->isChecked());
    // The template's button follows its box.
    auto* templateButton = findChild<QPushButton*>(QStringLiteral("cmdrutadocum"));
    const bool useTemplate = m_form.get<checkboxqx>(QStringLiteral("chkcenviaword"))->isChecked();
    templateButton->setVisible(useTemplate);
    templateButton->setEnabled(useTemplate);
    setFocusTo(m_form.widget(QStringLiteral("txtnnumdiarei")));
}

void bafpsegban::templateToggled(bool on) {
    // The path box and its button appear and disappear together, following the click.
    m_form.setShown(QStringLiteral("txtcrutadocum"), on);
    auto* button = findChild<QPushButton*>(QStringLiteral("cmdrutadocum"));
    button->setVisible(on);
    button->setEnabled(on);
}

void bafpsegban::browseFolder() {
    auto* box = m_form.get<txttexcarc>(QStringLiteral("txtcrutatrans"));
    // Browsing starts from the path already typed, trimmed, and falls back to the outgoing folder
    // when the box is blank.
    const QString start = box->value().trimmed().isEmpty() ? outgoingFolder() : box->value().trimmed();
    const QString chosen = Dialogs::current().chooseFolderLabelled(
        QStringLiteral("Seleccionar Directorio de Archivos Envío"), start, {QStringLiteral("Seleccionar Directorio:"), {}});
    // An empty answer means no folder was chosen and leaves the box as it was. Qt works with
    // forward slashes, so on Windows C:/envios is put in the box as C:\envios.
    if (!chosen.isEmpty()) box->setValue(QDir::toNativeSeparators(chosen));
}

// Only a template inside the letters folder is taken, by its path there; one elsewhere is
// refused and the box kept.
void bafpsegban::browseTemplate() {
    // Resolved once, so the dialog and the refusal message speak of the same folder.
    const QString folder = lettersFolder();
    const FolderFiles::Choice c = FolderFiles::choose(
        folder, {QStringLiteral("Seleccionar una Plantilla del Documento de Garantía"),
                 QStringLiteral("Plantillas de documento (*.dot *.DOT)"),
                 {QStringLiteral("Ruta de la Garantía:"), QStringLiteral("Seleccionar")}, TemplatePicker::outsideMessage(folder)});
    if (c.kind == FolderFiles::Choice::Accepted)
        m_form.get<txttexcarc>(QStringLiteral("txtcrutadocum"))->setValue(QDir::toNativeSeparators(c.name));
}

std::optional<qint64> bafpsegban::storedHostToHost() const {
    Cursor r;
    // No value stands for a failed query as well as a missing row. The two callers treat that
    // differently: met_validsalvar lets it pass, met_procpresalv refuses the save.
    if (sqlqry(QStringLiteral("SELECT nconsech2h FROM gesegurban LIMIT 1"), {}, &r) != 1 || r.isEmpty()) return std::nullopt;
    return r.value(0, 0).toInt();
}

bool bafpsegban::met_validsalvar() {
    Dialogs& d = Dialogs::current();
    // The folder first, alone: without it nothing else is looked at.
    if (!validararchivo(m_form.value(QStringLiteral("crutatrans")).toString(), false).isEmpty()) {
        d.message(QStringLiteral("La ruta indica no es válida"), QStringLiteral("Control"), Dialogs::Icon::Stop);
        return false;
    }
    // From here the checks no longer stop at the first failure: each shows its own message, and
    // one failure is enough to refuse the save.
    bool ok = true;
    // The limit itself is accepted: 179 is refused and 180 passes.
    if (m_form.value(QStringLiteral("nmindiacie")).toInt() < 180) {
        d.message(QStringLiteral("El plazo mínimo para el cierre de bancos debe ser de 180 días ó mayor."),
                  QStringLiteral("Mensaje"), Dialogs::Icon::Stop);
        ok = false;
    }
    if (m_form.value(QStringLiteral("ccartatran")).toString().trimmed().isEmpty()) {
        d.message(QStringLiteral("Digite el formato para las cartas de transferencia"), QStringLiteral("Control"),
                  Dialogs::Icon::Stop);
        ok = false;
    }
    // The template's path is required only while the template box is ticked, which the form
    // reports as "S".
    if (m_form.value(QStringLiteral("cenviaword")).toString() == QLatin1String("S")
        && m_form.value(QStringLiteral("crutadocum")).toString().trimmed().isEmpty()) {
        d.message(QStringLiteral("La ruta del Documento no puede quedar vacia"), kValidating, Dialogs::Icon::Information);
        ok = false;
    }
    if (m_switches.hostToHost) {
        const std::optional<qint64> stored = storedHostToHost();
        // Equal numbers pass: with 120 stored, 119 is refused and 120 is accepted. This early
        // check takes no lock, so it is repeated in met_procpresalv.
        if (stored && *stored > m_form.value(QStringLiteral("nconsech2h")).toInt()) {
            d.message(QStringLiteral("El consecutivo de archivos de tranferencia no puede ser menor al registrado en la base"
                                     " de datos."),
                      kValidating, Dialogs::Icon::Information);
            ok = false;
        }
    }
    return ok;
}

bool bafpsegban::met_actusentsql(SaveStatement& s, MaintenanceAction a) {
    if (a != MaintenanceAction::Update) return false;
    // Takes the same column list the group read, so an optional column absent from the database is
    // not written either.
    s.vpbc_updattabla = m_form.values(m_columns);
    s.vpbc_conditabla.clear();   // the table's one row
    return true;
}

// The consecutive may have been raised by a transfer file since the check: compared
// again under the row's lock, so the save never lowers it.
bool bafpsegban::met_procpresalv(SaveStatement&, MaintenanceAction) {
    if (!m_switches.hostToHost) return true;
    // Writes the column back to itself: the number does not change, but the update locks the row.
    // The lock lasts as long as the transaction it is taken in, so the comparison below and the
    // save have to share that transaction.
    if (!db().exec(QStringLiteral("UPDATE gesegurban SET nconsech2h = nconsech2h"))) {
        prp_cmensajein = QStringLiteral("No se pudo leer el consecutivo de archivos de transferencia.\n") + lastSqlError();
        return false;
    }
    const std::optional<qint64> stored = storedHostToHost();
    // Without a stored number there is nothing to compare with, so the save is refused rather than
    // risk lowering it.
    if (!stored) {
        prp_cmensajein = QStringLiteral("No se pudo leer el consecutivo de archivos de transferencia.\n") + lastSqlError();
        return false;
    }
    if (*stored <= m_form.value(QStringLiteral("nconsech2h")).toInt()) return true;
    // The reason is left in prp_cmensajein and no dialog is opened here, unlike in
    // met_validsalvar.
    prp_cmensajein = QStringLiteral("El consecutivo de archivos de tranferencia no puede ser menor al registrado en la base"
                                    " de datos.");
    return false;
}
