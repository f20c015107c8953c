/*
 * Runs the labour-condition screen: it builds the field panels, loads the lists and answers the
 * maintenance group's callbacks. The check boxes themselves hold the state of the ticks. A user's
 * tick is read from them, passed through the labour rules, written back by showTicks and followed
 * by applyEnabling, in that order, because the enabling is worked out from what the boxes then
 * show. Records take a similar path, except that three columns have no bound control and are
 * translated by hand. Apart from the widgets, the screen remembers whether the user has chosen a
 * status, which stops later proposals.
 */
#include "asfpcondla.h"

#include "EmployerScreenLayout.h"

#include "clases/controls/ReadOnlyLook.h"
#include "clases/controls/botonbuscacuenta.h"
#include "clases/controls/checkboxqx.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/lbtetiquet.h"
#include "clases/controls/shacuadro3.h"
#include "clases/controls/txtcuecont.h"
#include "clases/controls/txttexcarc.h"
#include "clases/forms/FillScope.h"
#include "clases/forms/FormGroup.h"
#include "clases/maintenance/cmgmantenimie.h"
#include "core/Text.h"
#include "services/Dialogs.h"
#include "services/Probes.h"
#include "services/Runners.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

using labour::Tick;

const QString kTable = QStringLiteral("ascondlabo");
const QString kTitle = QStringLiteral("Mensaje del sistema");
constexpr int kCodeWidth = 2;

// The cursors of the lists, in the shared set.
const QString kPaymentForms = QStringLiteral("curformpago_0121");
const QString kConditions = QStringLiteral("curcondasoc_0121");
const QString kEmployers = QStringLiteral("curinstitu_0121");
const QString kPriceLists = QStringLiteral("curlistprec_0121");

// An empty column leaves the box unbound. Entry, leaving, custody and the four surplus ticks are
// made this way, since several of them share one stored column; met_actuobjssql sets them from the
// row.
Field check(const char* name, const char* caption, const char* column = "") {
    return Field{QString::fromLatin1(name), QString::fromUtf8(caption), FieldKind::Check, 0, {}, QString::fromLatin1(column)};
}
Field heading(const char* name, const char* caption) {
    return Field{QString::fromLatin1(name), QString::fromUtf8(caption), FieldKind::Caption};
}
Field list(const char* name, const char* caption, const char* column, bool sameRow = false) {
    return Field{QString::fromLatin1(name), QString::fromUtf8(caption), FieldKind::Combo, 30, {}, QString::fromLatin1(column),
                 sameRow};
}

std::vector<Field> mainFields() {
    return {
        {QStringLiteral("txtccondlabor"), QStringLiteral("Código:"), FieldKind::Text, kCodeWidth, {}, QStringLiteral("ccondlabor")},
        {QStringLiteral("txtcnombcondl"), QStringLiteral("Descripción:"), FieldKind::Text, 30, {}, QStringLiteral("cnombcondl")},
        check("chkentrada", "Entra a la Entidad"),
        check("chksalida", "Sale de la Entidad"),
        check("chkcmodificar", "Modifica la Condición", "cmodificar"),
        list("cmbccondasoci", "Estatus", "ccondasoci"),
        list("cmbcformapago", "Forma de Pago :", "cformapago"),
        check("chkcvalfecing", "Validar fecha de ingreso a la asociación", "cvalfecing"),
        check("chkcprasigaut", "Solo asigna los productos con asignación automática por condición laboral", "cprasigaut"),
        list("cmbclistaprec", "Lista de precios:", "clistaprec"),
    };
}

std::vector<Field> settlementFields() {
    // The account box has no caption of its own: it belongs to "Cuenta contable".
    Field account{QStringLiteral("txtccuenconta"), QString(), FieldKind::Account, 35, {},
                  QStringLiteral("ccuenconta")};
    // The account's description has no entry of its own in these lists; buildControls looks it up
    // as txtdesccuenconta.
    account.extra = QStringLiteral("desc");
    return {
        heading("lbttipoliq", "Tipo Liquidación"),
        check("chkcustodia", "Custodias"),
        heading("lbtdestino", "Destino del Sobrante"),
        check("chksolicitud", "Solicitud:"),
        check("chktransferencia", "Transferencia:"),
        check("chkproducto", "Producto"),
        check("chkcuentacontable", "Cuenta contable"),
        check("chkcpermmodif", "Permitir modificar cuenta", "cpermmodif"),
        account,
    };
}

std::vector<Field> dateFields() {
    return {heading("lbtmodfechas", "Modifica Fechas"), check("chkcmodfecins", "Ingreso Institución", "cmodfecins"),
            check("chkcmodfecent", "Ingreso Entidad.", "cmodfecent")};
}

std::vector<Field> employerFields() {
    return {heading("lbtcambinst", "Cambio de Institución"), check("chkcvalcamint", "Institución Destino", "cvalcamint"),
            list("cmbcinstudest", "", "cinstudest", true), check("chkcvalinstor", "Institución Origen", "cvalinstor"),
            list("cmbcinstuorig", "", "cinstuorig", true)};
}

// The check box of each tick of the rules.
const char* tickName(Tick t) {
    // The names must match those given to check() in the field lists, because tick() finds the
    // boxes by them. A new tick needs a case here, a field and an entry in kTicks.
    switch (t) {
    case Tick::Entry: return "chkentrada";
    case Tick::Leaving: return "chksalida";
    case Tick::Custody: return "chkcustodia";
    case Tick::Request: return "chksolicitud";
    case Tick::Transfer: return "chktransferencia";
    case Tick::Product: return "chkproducto";
    case Tick::LedgerAccount: return "chkcuentacontable";
    case Tick::EmployerDate: return "chkcmodfecins";
    case Tick::EntityDate: return "chkcmodfecent";
    case Tick::ChangeAccount: return "chkcpermmodif";
    case Tick::Destination: return "chkcvalcamint";
    case Tick::Origin: return "chkcvalinstor";
    }
    return "";
}

// Drives the connecting, reading and writing of the boxes. A tick left out would never react to
// the user and would always read as false.
constexpr Tick kTicks[] = {Tick::Entry,        Tick::Leaving,    Tick::Custody,       Tick::Request,
                           Tick::Transfer,     Tick::Product,    Tick::LedgerAccount, Tick::EmployerDate,
                           Tick::EntityDate,   Tick::ChangeAccount, Tick::Destination, Tick::Origin};

}  // namespace

asfpcondla::asfpcondla(QWidget* parent) : frmsimplenor(parent) {
    setObjectName(QStringLiteral("asfpcondla"));
    setWindowTitle(QStringLiteral("Condiciones Laborales"));
    // The form set works in the shared set of cursors; the cursors it opens there are
    // closed with it.
    useSharedSession();
    m_set = new FormGroup(this);
    // The table's own cursor and those of the four lists are declared here, before load() fills
    // the lists.
    for (const QString& c : {kTable, kPaymentForms, kConditions, kEmployers, kPriceLists, QStringLiteral("Curcondla_0121")})
        declareCursor(c);
    buildControls();
}

// The panels come first, because every later lookup by name needs their controls to exist. The
// group must also be there before the layout and the tab order, which both take it.
void asfpcondla::buildControls() {
    auto* shacuadro31 = employers::frame(this, "shacuadro31");
    auto* shacuadro32 = employers::frame(this, "shacuadro32");
    auto* shacuadro33 = employers::frame(this, "shacuadro33");
    auto* shacuadro34 = employers::frame(this, "shacuadro34");
    m_form.add(new FieldPanel(shacuadro31, mainFields()));
    m_form.add(new FieldPanel(shacuadro32, settlementFields()));
    m_form.add(new FieldPanel(shacuadro33, dateFields()));
    m_form.add(new FieldPanel(shacuadro34, employerFields()));
    txtccondlabor = control<txttexcarc>("txtccondlabor");
    txtccuenconta = control<txtcuecont>("txtccuenconta");
    txtdesccuenconta = findChild<txttexcarc*>(QStringLiteral("txtdesccuenconta"));
    // The description is only ever filled from the catalogue, by met_buscadetcta, so the user is
    // not to type in it.
    showReadOnly(txtdesccuenconta);
    for (const char* heading : {"lbttipoliq", "lbtdestino", "lbtmodfechas", "lbtcambinst"}) {
        QWidget* l = m_form.widget(QString::fromLatin1(heading));
        // font() gives a constant reference, so a copy is changed and set back.
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }

    m_grp = employers::makeGroup(this, this);
    employers::layOut(this, {shacuadro31}, 1, {shacuadro32, shacuadro33, shacuadro34}, 1, m_grp);
    employers::chainTabOrder(m_form, {}, m_grp);

    for (Tick t : kTicks) {
        checkboxqx* box = tick(t);
        // The tick is captured by value, so each box reports its own one after the loop has ended.
        connect(box, &checkboxqx::userChanged, this, [this, t] { userTicked(t); });
    }
    // Records a choice made by the user; from then on proposeStatus leaves the status alone until
    // the next new condition resets the flag.
    connect(control<cmbingrsql>("cmbccondasoci"), &cmbingrsql::userChanged, this, [this] { m_statusChosen = true; });
    txtccondlabor->setValid([this] { return leaveCode(); });
    txtccuenconta->setValid([this] { return met_buscadetcta(); });
    // The search offers posting accounts only (the button's own filter).
    if (auto* search = findChild<botonbuscacuenta*>(QStringLiteral("cmdccuenconta")))
        search->filtro_cuenta = QStringLiteral("cauxiliarc = 'S'");
}

// Callers use the result without a null check, so each tick must have its check box on a panel
// before this is called.
checkboxqx* asfpcondla::tick(Tick t) const { return control<checkboxqx>(tickName(t)); }

// Takes a snapshot of the boxes. Changing the result does not alter the screen until it goes
// through showTicks.
labour::Ticks asfpcondla::ticks() const {
    labour::Ticks t;
    for (Tick k : kTicks) t[k] = tick(k)->isChecked();
    return t;
}

// ---------------------------------------------------------------------------- opening

bool asfpcondla::loadList(const QString& cursor, const QString& sql, const QString& failure, const QStringList& boxes) {
    // The rows go into a named cursor of the session and not into a local one, and the boxes are
    // given that same cursor as their row source.
    Cursor& rows = session().cursor(cursor);
    // Anything but 1 counts as failure: the given message is shown and the boxes get no row
    // source.
    if (sqlejec(nullptr, sql, {}, &rows) != 1) {
        Dialogs::current().message(failure, kTitle, Dialogs::Icon::Stop);
        return false;
    }
    // One query can feed several boxes: the employers are read once for both the destination and
    // the origin list.
    for (const QString& b : boxes) m_form.get<cmbingrsql>(b)->setRowSource(rows);
    return true;
}

// The lists load in turn and the first failure ends the chain, so the user sees one message and
// the later queries do not run. Each query selects the name first and the code second, an order to
// keep when changing one.
bool asfpcondla::load() {
    if (!loadList(kPaymentForms, QStringLiteral("SELECT DISTINCT cnombforma, cformapago FROM asformpago ORDER BY cnombforma"),
                  QStringLiteral("IMPOSIBLE ACCESAR LA TABLA ASFORMPAGO"), {QStringLiteral("cmbcformapago")}) ||
        !loadList(kConditions, QStringLiteral("SELECT DISTINCT cnombconda, ccondasoci FROM ascondasoc ORDER BY cnombconda"),
                  QStringLiteral("IMPOSIBLE ACCESAR LA TABLA ASCONDASOC"), {QStringLiteral("cmbccondasoci")}) ||
        !loadList(kEmployers, QStringLiteral("SELECT cnombinsti, cinstasoc FROM asinttrab ORDER BY cnombinsti"),
                  QStringLiteral("Inconsistencia al accesar información de instituciones"),
                  {QStringLiteral("cmbcinstudest"), QStringLiteral("cmbcinstuorig")}) ||
        !loadList(kPriceLists, QStringLiteral("SELECT cnomtipcli, ccodtipcli FROM intipclien ORDER BY ccodtipcli"),
                  QStringLiteral("Inconsistencia presentada al accesar las lista de precios"), {QStringLiteral("cmbclistaprec")}))
        return false;
    // The price list is read and saved everywhere, shown only here.
    m_form.setShown(QStringLiteral("cmbclistaprec"), fnc_eselcliente(QStringLiteral("0336")));
    return true;
}

// ---------------------------------------------------------------------------- callbacks

void asfpcondla::met_ejeciniciar() {
    m_grp->propnombretabla = kTable;
    // Sixteen of these columns are bound to controls. The other three, centrasale, ccustofirme and
    // cperdesliq, are listed so that the row carries them for met_actuobjssql.
    m_grp->propcampostabla = {
        QStringLiteral("ccondlabor"), QStringLiteral("cnombcondl"), QStringLiteral("centrasale"), QStringLiteral("cmodificar"),
        QStringLiteral("ccondasoci"), QStringLiteral("cformapago"), QStringLiteral("ccustofirme"), QStringLiteral("cperdesliq"),
        QStringLiteral("cmodfecins"), QStringLiteral("cmodfecent"), QStringLiteral("cpermmodif"), QStringLiteral("ccuenconta"),
        QStringLiteral("cvalcamint"), QStringLiteral("cinstudest"), QStringLiteral("cvalinstor"), QStringLiteral("cinstuorig"),
        QStringLiteral("cvalfecing"), QStringLiteral("cprasigaut"), QStringLiteral("clistaprec")};
    m_grp->prop_ordentabla = {QStringLiteral("ascondlabo.ccondlabor")};
    m_grp->propdescritabla = QStringLiteral("Condición Laboral del Asociado/Cliente");
    m_grp->propgenerotabla = QStringLiteral("F");
    m_grp->vpbc_filtrdatos = {};
}

// Puts the filter data back to the empty state that met_ejeciniciar gives it.
void asfpcondla::met_inibarmante() { m_grp->vpbc_filtrdatos = {}; }

// Shows the group's current row. For example, centrasale "S", ccustofirme "C" and cperdesliq "CT"
// tick leaving, custody, request and ledger account.
void asfpcondla::met_actuobjssql() {
    const Cursor& row = m_grp->row();
    // Must come before ticks(): the bound boxes then already show this row. Otherwise the snapshot
    // would hold the previous record's ticks and showTicks would write them back over the new
    // ones.
    m_form.read(row);
    labour::Ticks t = ticks();
    const QString moves = row.value(QStringLiteral("centrasale")).toString().trimmed();
    // Any value other than "E" or "S" leaves both boxes unticked, which is how a condition that is
    // neither kind is shown.
    t.entry = moves == QLatin1String("E");
    t.leaving = moves == QLatin1String("S");
    t.custody = row.value(QStringLiteral("ccustofirme")).toString().trimmed() == QLatin1String("C");
    labour::setSurplusFrom(t, row.value(QStringLiteral("cperdesliq")).toString().trimmed());
    // No rule runs here and the emptying flags stay false, so a stored record appears as it is,
    // with its account and employers. The rules are applied when it is opened for modification.
    showTicks(labour::Effects{t});
    txtccuenconta->setValue(txtccuenconta->text().trimmed());
    // An empty row has no account to look up. The returned value is not needed, as the record is
    // shown whatever the lookup finds.
    if (!row.isEmpty()) met_buscadetcta();
}

// Writes a result of the rules to the screen: all the ticks, then the controls to be emptied. It
// does not enable or disable anything, so while editing applyEnabling has to follow.
void asfpcondla::showTicks(const labour::Effects& e) {
    FillScope fill;
    for (Tick k : kTicks) tick(k)->setChecked(e.ticks[k]);
    if (e.emptyAccount) {
        txtccuenconta->clear();
        txtdesccuenconta->clear();
    }
    // Index -1 leaves a Qt combo box without a selection, which is different from choosing its
    // first entry.
    if (e.emptyDestination) control<cmbingrsql>("cmbcinstudest")->setCurrentIndex(-1);
    if (e.emptyOrigin) control<cmbingrsql>("cmbcinstuorig")->setCurrentIndex(-1);
}

// Reads the boxes again, so it must run after showTicks. It sets only the controls that depend on
// the ticks; the rest keep the state that setAllEnabled gave them.
void asfpcondla::applyEnabling() {
    const labour::Enabled e = labour::enabledWhileEditing(ticks());
    tick(Tick::Custody)->setEnabled(e.custody);
    for (Tick s : {Tick::Request, Tick::Transfer, Tick::Product, Tick::LedgerAccount}) tick(s)->setEnabled(e.surplus);
    tick(Tick::EmployerDate)->setEnabled(e.employerDate);
    tick(Tick::EntityDate)->setEnabled(e.entityDate);
    tick(Tick::ChangeAccount)->setEnabled(e.changeAccount);
    m_form.setFieldEnabled(QStringLiteral("txtccuenconta"), e.account);
    tick(Tick::Destination)->setEnabled(e.employerFlags);
    tick(Tick::Origin)->setEnabled(e.employerFlags);
    m_form.setFieldEnabled(QStringLiteral("cmbcinstudest"), e.destinationList);
    m_form.setFieldEnabled(QStringLiteral("cmbcinstuorig"), e.originList);
}

// The box already has its new state when this runs. Ticking leaving, for instance, clears entry,
// opens custody and the surplus ticks and, on a new condition, may propose another status.
void asfpcondla::userTicked(Tick which) {
    showTicks(labour::afterTick(ticks(), which, tick(which)->isChecked()));
    applyEnabling();
    // The proposal comes last because it reads the leaving tick from the boxes, which the rules
    // may just have changed: unticking entry also ticks leaving.
    if (which == Tick::Entry || which == Tick::Leaving) proposeStatus();
}

// The IS NOT NULL test is essential: in SQL, one NULL in the inner list would keep NOT IN from
// being true for any row, and nothing would be found. If the conditions by name are A, B and C and
// entry conditions use A, the result is B; if they use all three, it is empty.
QString asfpcondla::leavingStatus() {
    // The first member condition by name that no entry condition gives its members: the
    // status of those who enter is not the one a leaving member takes.
    Cursor r;
    // An unreadable list proposes nothing of its own.
    if (sqlqry(QStringLiteral("SELECT ccondasoci FROM ascondasoc WHERE ccondasoci NOT IN"
                              " (SELECT ccondasoci FROM ascondlabo WHERE centrasale = ? AND ccondasoci IS NOT NULL)"
                              " ORDER BY cnombconda, ccondasoci"),
               {QStringLiteral("E")}, &r) == 0 ||
        r.isEmpty())
        return {};
    return r.value(0, 0).toString().trimmed();
}

void asfpcondla::proposeStatus() {
    // Only a new condition whose status the user has not chosen follows its kind.
    if (m_grp->mode() != MaintenanceGroup::Mode::New || m_statusChosen) return;
    auto* status = control<cmbingrsql>("cmbccondasoci");
    // The query runs only for a leaving condition; otherwise the empty text leads straight to the
    // first entry.
    const QString leaving = ticks().leaving ? leavingStatus() : QString();
    FillScope fill;
    // setValue is tried only with a non-empty status. If the list does not take it, the box falls
    // back to its first entry, so switching from leaving to entry also resets an earlier proposal.
    if (leaving.isEmpty() || !status->setValue(leaving)) firstEntry("cmbccondasoci");
}

void asfpcondla::met_desactvobjs() { m_form.setAllEnabled(false); }

void asfpcondla::firstEntry(const char* name) {
    auto* box = control<cmbingrsql>(name);
    // An empty list has no entry 0, so the box is left without a selection.
    box->setCurrentIndex(box->count() > 0 ? 0 : -1);
}

// Prepares the screen for a new condition: empties it, opens everything, fills the lists with
// their first entries and then closes what the ticks do not allow.
void asfpcondla::met_actuobjsinc() {
    m_form.clear();
    m_form.setAllEnabled(true);
    firstEntry("cmbccondasoci");
    // Reset after the status has been filled, so that nothing up to this point counts as the
    // user's choice.
    m_statusChosen = false;
    firstEntry("cmbcformapago");
    firstEntry("cmbclistaprec");
    // Must follow setAllEnabled(true), which would open the dependent controls again.
    applyEnabling();
    setFocusTo(txtccondlabor);
}

// Opens the current record for modification. Its code stays closed, so the focus goes to the
// description instead.
void asfpcondla::met_actuobjsmod() {
    m_form.setAllEnabled(true);
    txtccondlabor->setEnabled(false);
    // This can change what is shown before the user touches anything: a record with neither entry
    // nor leaving becomes an entry condition, and its account and employer selections are emptied.
    showTicks(labour::forModify(ticks()));
    applyEnabling();
    setFocusTo(control<QWidget>("txtcnombcondl"));
}

void asfpcondla::met_ingredatbus(const QString& key) {
    const QString k = key.trimmed();
    // A blank key passes no parameter at all, instead of one empty parameter.
    m_grp->met_actbusqueda(k.isEmpty() ? Params{} : Params{k});
}

// ---------------------------------------------------------------------------- boxes

QString asfpcondla::paddedCode() const {
    const QString code = txtccondlabor->value().trimmed();
    // An empty code is not padded, so that leaveCode can still recognise it. "7" is padded on the
    // left to two characters, while "12" stays as it is.
    return code.isEmpty() ? code : text::padLeft(code, kCodeWidth);
}

// Refuses an empty code with a message; otherwise it puts the padded code in the box, so that the
// user sees the full two characters.
bool asfpcondla::leaveCode() {
    if (paddedCode().isEmpty()) {
        Dialogs::current().message(QStringLiteral("El Código no puede quedar vacío"), kTitle, Dialogs::Icon::Information);
        return false;
    }
    txtccondlabor->setValue(paddedCode());
    m_form.setFieldEnabled(QStringLiteral("txtcnombcondl"), true);
    return true;
}

// Returns -1 when the catalogue cannot be read, 0 for an account that is unknown or a heading, and
// 1 for any other. The heading flag tells the two zero cases apart. On -1 neither output is
// written, so callers set them beforehand.
int asfpcondla::postingAccount(const QString& account, QString* description, bool* heading) {
    Cursor found;
    if (sqlqry(QStringLiteral("SELECT cdescripci, cauxiliarc FROM cocatalogo WHERE ccuentacon = ?"), {account}, &found) == 0)
        return -1;
    *heading = false;
    if (found.isEmpty()) {
        description->clear();
        return 0;
    }
    *description = found.value(0, 0).toString();
    *heading = found.value(0, 1).toString().trimmed() == QLatin1String("N");
    // Only "N" marks a heading; any other value in cauxiliarc, even a blank one, gives 1.
    return *heading ? 0 : 1;
}

// Looks up the description of the account in the box and says whether the account is accepted. It
// serves both as the box's check and when a record is shown, so its messages can appear in either
// case.
bool asfpcondla::met_buscadetcta() {
    const QString account = txtccuenconta->value().trimmed();
    if (account.isEmpty()) {
        // The account is optional: an empty box is accepted, and the description of an earlier
        // account is removed.
        txtdesccuenconta->clear();
        return true;
    }
    QString description;
    bool heading = false;
    // Only a failed query ends here. An account that is not in the catalogue goes on with an empty
    // description and returns true.
    if (postingAccount(account, &description, &heading) < 0) {
        prc_menerrorsql();
        return false;
    }
    // Shown before the heading test, so the user can see which account the message is about.
    txtdesccuenconta->setValue(description);
    if (heading) {
        Dialogs::current().message(QStringLiteral("Solamente se aceptan cuentas de auxiliar"),
                                   QStringLiteral("Mensaje del Sistema"), Dialogs::Icon::Exclamation);
        setFocusTo(txtccuenconta);
        return false;
    }
    return true;
}
