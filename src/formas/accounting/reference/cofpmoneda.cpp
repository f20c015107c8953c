/*
 * Lets the user browse, add, change and delete currencies through the maintenance group, which is
 * given this object as its callbacks. met_ejeciniciar describes the table to the group,
 * met_actuobjssql copies the group's current row into the fields, and met_actuobjsinc and
 * met_actuobjsmod open the fields for an insert or a change. For a save, met_validsalvar judges
 * the fields and met_actusentsql turns them into column values; for a delete, met_validborrar
 * relies on usageOf. load has to run before a delete is judged, because usageOf reads the
 * m_chartExists flag it sets.
 */
#include "cofpmoneda.h"

#include "clases/controls/lbtetiquet.h"
#include "clases/controls/shacuadro3.h"
#include "clases/controls/txttexcarc.h"
#include "clases/forms/FieldPanel.h"
#include "clases/maintenance/cmgmantenimie.h"
#include "clases/search/BUSQUEDAS.h"
#include "core/Text.h"
#include "services/Dialogs.h"
#include "services/GlobalState.h"
#include "services/Probes.h"
#include "services/Runners.h"

#include <QVBoxLayout>

namespace {

const QString kTable = QStringLiteral("comoneda");
// Serves as the entry limit of the code field, the padding width and the longest code nextCode may
// offer, so a change here moves all three.
constexpr int kCodeLength = 3;
constexpr int kDescriptionLength = 40;   // comoneda.cdescmoned
const QString kValidationTitle = QStringLiteral("Error de Validación");
const QString kInUse = QStringLiteral("Hay Registros contables que usan esta moneda...");

// The number a code begins with, as the system reads a code's numeric value: its leading
// digits ("007" -> 7), 0 when it begins with none.
int leadingNumber(const QString& code) {
    int n = 0;
    for (QChar c : code.trimmed()) {
        if (c < u'0' || c > u'9') break;
        // Each digit shifts the total one decimal place: "12A" gives 1, then 12, and the "A" ends
        // the loop.
        n = n * 10 + (c.unicode() - u'0');
    }
    return n;
}

}  // namespace

cofpmoneda::cofpmoneda(QWidget* parent) : frmformsimple(parent) {
    setObjectName(QStringLiteral("cofpmoneda"));
    setWindowTitle(QStringLiteral("Monedas"));
    buildControls();
}

void cofpmoneda::buildControls() {
    shacuadro31 = new shacuadro3(this);
    shacuadro31->setObjectName(QStringLiteral("shacuadro31"));
    // The first string of an entry is the name the label() and get() calls below look up, and the
    // last is the column it belongs to; a name changed here must change there too.
    static const std::vector<Field> kFields = {
        {QStringLiteral("txtccodmoneda"), QStringLiteral("Código de Moneda:"), FieldKind::Text, kCodeLength, {},
         QStringLiteral("ccodmoneda")},
        {QStringLiteral("txtcdescmoned"), QStringLiteral("Descripción:"), FieldKind::Text, kDescriptionLength, {},
         QStringLiteral("cdescmoned")},
        {QStringLiteral("txtcsigmoneda"), QStringLiteral("Signo:"), FieldKind::Text, 1, {}, QStringLiteral("csigmoneda")},
    };
    m_fields = new FieldPanel(shacuadro31, kFields);
    lbtccodmoneda = m_fields->label(QStringLiteral("txtccodmoneda"));
    lbtcdescmoned = m_fields->label(QStringLiteral("txtcdescmoned"));
    lbtcsigmoneda = m_fields->label(QStringLiteral("txtcsigmoneda"));
    txtccodmoneda = m_fields->get<txttexcarc>(QStringLiteral("txtccodmoneda"));
    txtcdescmoned = m_fields->get<txttexcarc>(QStringLiteral("txtcdescmoned"));
    txtcsigmoneda = m_fields->get<txttexcarc>(QStringLiteral("txtcsigmoneda"));

    m_grp = new cmgmantenimie(this);
    m_grp->setObjectName(QStringLiteral("cmgmantenimie1"));
    m_grp->setCallbacks(this);
    m_grp->setButtonVisible(MaintenanceGroup::Print, false);
    m_grp->setButtonEnabled(MaintenanceGroup::Print, false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(12);
    layout->addWidget(shacuadro31);
    layout->addStretch(1);
    layout->addWidget(m_grp);

    // Keyboard order: the fields top to bottom, then the group's buttons.
    m_fields->chainTabOrder(m_grp->button(MaintenanceGroup::First));
    // Links each button to the next by number, so it depends on the group's button values being
    // consecutive. The last pass joins the button before Print to Print itself, which is hidden
    // and so takes no Tab stop.
    for (int b = MaintenanceGroup::First; b < MaintenanceGroup::Print; ++b)
        setTabOrder(m_grp->button(b), m_grp->button(b + 1));

    // The check pads the code and lets the user leave the field even when it is empty; an empty
    // code is refused later, in met_validsalvar.
    txtccodmoneda->setValid([this] { return validCode(); });
}

// A missing chart does not stop the screen from opening: the flag merely keeps usageOf from
// querying a table that is not there, which would fail and refuse every delete that got that far.
bool cofpmoneda::load() {
    // The chart of accounts comes with its own area of the schema; until it exists no
    // account can name a currency.
    m_chartExists = fnc_existecampotabla(QStringLiteral("cocatalogo"), QStringLiteral("ccodmoneda")) == u'S';
    return true;
}

// ---------------------------------------------------------------------------- callbacks

void cofpmoneda::met_ejeciniciar() {
    m_grp->propnombretabla = kTable;
    m_grp->propcampostabla = {QStringLiteral("ccodmoneda"), QStringLiteral("cdescmoned"), QStringLiteral("csigmoneda")};
    m_grp->prop_ordentabla = {QStringLiteral("comoneda.ccodmoneda")};
    m_grp->propdescritabla = QStringLiteral("moneda");
    m_grp->propgenerotabla = QStringLiteral("F");
    m_grp->vpbc_filtrdatos = {};
}

void cofpmoneda::met_inibarmante() { m_grp->vpbc_filtrdatos = {}; }

void cofpmoneda::met_actuobjssql() { m_fields->read(m_grp->row()); }

void cofpmoneda::met_desactvobjs() { m_fields->setAllEnabled(false); }

void cofpmoneda::met_actuobjsinc() {
    m_fields->clear();
    m_fields->setAllEnabled(true);
    // Set after the clear, which would otherwise wipe it. The code is a suggestion: it is selected
    // below, so typing replaces it, and when nextCode has none to offer the field stays blank.
    txtccodmoneda->setValue(nextCode());
    setFocusTo(txtccodmoneda);
    txtccodmoneda->selectAll();
}

void cofpmoneda::met_actuobjsmod() {
    // Code and description stay as they were created; only the sign changes.
    txtcsigmoneda->setEnabled(true);
    // The field is enabled first because a disabled widget cannot take the keyboard focus.
    setFocusTo(txtcsigmoneda);
    txtcsigmoneda->selectAll();
}

bool cofpmoneda::met_validsalvar() {
    Dialogs& d = Dialogs::current();
    Cursor parameters;
    // The value read is not compared with anything; what counts is that the accounting parameters
    // have a row. Without one, or when the query fails, nothing is saved and the field checks are
    // not reached.
    if (sqlejec(nullptr, QStringLiteral("SELECT cmonelocal FROM coparametr LIMIT 1"), {}, &parameters) != 1
        || parameters.isEmpty()) {
        d.message(QStringLiteral("No fue posible validar los parámetros contables."), QStringLiteral("Tipos de Moneda"),
                  Dialogs::Icon::Stop);
        return false;
    }
    // Every check runs, so the user learns of each missing value at once.
    bool ok = true;
    // True while a new currency is being added. On a change the code field is not open, so its
    // check is skipped.
    if (m_grp->proptipotransac()) {
        if (paddedCode().isEmpty()) {
            d.message(QStringLiteral("Debe ingresar código...!"), kValidationTitle, Dialogs::Icon::Exclamation);
            ok = false;
        } else {
            // Puts the padded code back in the box, so the user sees the code that met_actusentsql
            // will store: "1" becomes "001".
            txtccodmoneda->setValue(paddedCode());
        }
    }
    if (txtcdescmoned->value().trimmed().isEmpty()) {
        d.message(QStringLiteral("Debe ingresar descripción...!"), kValidationTitle, Dialogs::Icon::Exclamation);
        ok = false;
    }
    const QString sign = txtcsigmoneda->value().trimmed();
    if (sign.isEmpty()) {
        d.message(QStringLiteral("Debe Digitar un Signo...!"), kValidationTitle, Dialogs::Icon::Exclamation);
        ok = false;
    }
    // A digit is no sign: "7" is refused and "$" passes. An empty sign cannot reach this message
    // as well, since the size must be 1.
    if (sign.size() == 1 && sign.at(0) >= u'0' && sign.at(0) <= u'9') {
        d.message(QStringLiteral("Debe Digitar un Signo...!"), kValidationTitle, Dialogs::Icon::Exclamation);
        ok = false;
    }
    return ok;
}

bool cofpmoneda::met_validborrar() {
    // The code comes from the group's row rather than from the text box, so the check concerns the
    // stored record.
    const QString code = m_grp->row().value(QStringLiteral("ccodmoneda")).toString().trimmed();
    switch (usageOf(code)) {
    case 0: return true;
    case 1:
        // The title is the one users have always seen here, spelling included.
        Dialogs::current().message(QStringLiteral("Es Moneda Local ya registrada..."), QStringLiteral("Mensajed de Error"),
                                   Dialogs::Icon::Stop);
        return false;
    case 2:
        Dialogs::current().message(kInUse, QStringLiteral("Mensaje de Error"), Dialogs::Icon::Stop);
        return false;
    default: return false;   // the failed look-up has been shown
    }
}

bool cofpmoneda::met_actusentsql(SaveStatement& s, MaintenanceAction a) {
    // Nothing to fill in for a delete; returning true lets it go ahead.
    if (a == MaintenanceAction::Delete) return true;   // the row shown, by its key
    const QString description = txtcdescmoned->value().trimmed();
    const QString sign = txtcsigmoneda->value().trimmed();
    if (a == MaintenanceAction::Insert) {
        const QString code = paddedCode();
        s.vpbc_insertabla = {{QStringLiteral("ccodmoneda"), code},
                             {QStringLiteral("cdescmoned"), description},
                             {QStringLiteral("csigmoneda"), sign}};
        // The key of the new row, in the same padded form as the inserted column. The two must
        // agree for the row to be found by it.
        s.vpbc_llaveactua = {code};
    } else {
        // The code is left out, so a change cannot rename a currency that other tables refer to.
        s.vpbc_updattabla = {{QStringLiteral("cdescmoned"), description}, {QStringLiteral("csigmoneda"), sign}};
    }
    return true;
}

void cofpmoneda::onSearch() {
    const BusquedaSpec spec{kTable, QStringLiteral("ccodmoneda,cdescmoned,csigmoneda"),
                            QStringLiteral("Código de la moneda,Nombre de la moneda,Símbolo"),
                            QStringLiteral("150,300,45"), 3, QStringLiteral("ccodmoneda"),
                            QStringLiteral("Buscar monedas")};
    const std::optional<Value> key = BUSQUEDAS::pick(this, spec);
    // Without a choice in the search window the optional is empty and the group stays on its
    // current row.
    if (key) m_grp->met_actbusqueda({*key});
}

// ---------------------------------------------------------------------------- helpers

QString cofpmoneda::paddedCode() const {
    const QString code = txtccodmoneda->value().trimmed();
    return code.isEmpty() ? code : text::padLeft(code, kCodeLength);
}

bool cofpmoneda::validCode() {
    txtccodmoneda->setValue(paddedCode());
    return true;
}

QString cofpmoneda::nextCode() const {
    Cursor highest;
    if (sqlejec(nullptr, QStringLiteral("SELECT ccodmoneda FROM comoneda ORDER BY ccodmoneda DESC LIMIT 1"), {},
                &highest) != 1)
        return {};
    if (highest.isEmpty()) return text::padLeft(QStringLiteral("1"), kCodeLength);
    // "041" reads as 41 and offers "042". After "999" the next number is 1000, whose four digits
    // exceed kCodeLength, so the result is empty.
    const int next = leadingNumber(highest.value(0, 0).toString()) + 1;
    const QString digits = QString::number(next);
    return digits.size() > kCodeLength ? QString() : text::padLeft(digits, kCodeLength);
}

int cofpmoneda::usageOf(const QString& code) {
    Cursor parameters;
    if (sqlejec(nullptr, QStringLiteral("SELECT cmonelocal, cmonerefer FROM coparametr LIMIT 1"), {}, &parameters) != 1) {
        prc_menerrorsql();
        return -1;
    }
    // An empty parameters table is not a failure here: the two parameter comparisons are skipped
    // and the tables are still searched.
    const bool haveParameters = !parameters.isEmpty();
    // Tested first, so a currency that is both local and reference is reported as local.
    if (haveParameters && parameters.value(0, 0).toString().trimmed() == code) return 1;

    // The reference currency, or named by a bank account, by an account of the chart
    // (once the chart exists), by an exchange rate or by a denomination: all refused alike.
    // A look-up that cannot run refuses the delete, so a currency in use never goes.
    if (haveParameters && parameters.value(0, 1).toString().trimmed() == code) return 2;
    QStringList tables{QStringLiteral("bactasbanc")};
    if (m_chartExists) tables << QStringLiteral("cocatalogo");
    tables << QStringLiteral("cotipocambio") << QStringLiteral("gemonedas");
    // Stops at the first table with a match. The table name has to be built into the text because
    // SQL cannot bind one, and it comes from the fixed list above; the code itself is bound.
    for (const QString& table : tables) {
        Cursor found;
        if (sqlejec(nullptr, QStringLiteral("SELECT ccodmoneda FROM %1 WHERE ccodmoneda = ? LIMIT 1").arg(table), {code},
                    &found) != 1) {
            prc_menerrorsql();
            return -1;
        }
        if (!found.isEmpty()) return 2;
    }
    return 0;
}
