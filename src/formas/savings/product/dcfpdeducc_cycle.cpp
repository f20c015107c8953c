// The product screen's callbacks of the maintenance cycle.
#include "dcfpdeducc.h"

#include "AuthorisedUsers.h"
#include "ProductPriority.h"
#include "ProductRadios.h"
#include "ProductSaveRules.h"

#include "clases/controls/cmbingrsql.h"
#include "clases/controls/lbtetiquet.h"
#include "clases/controls/txtdetalle.h"
#include "clases/grid/CursorGrid.h"
#include "clases/maintenance/cmgmantenimie.h"
#include "services/GlobalState.h"
#include "services/Runners.h"

#include <QLabel>
#include <QTabWidget>

// The reader must be started before its settings are asked for; they tell the group which table,
// columns and order to work with.
void dcfpdeducc::met_ejeciniciar() {
    m_reader->start();
    const ProductGroupSettings s = m_reader->settings();
    m_grp->propnombretabla = s.propnombretabla;
    m_grp->propcampostabla = s.propcampostabla;
    m_grp->prop_ordentabla = s.prop_ordentabla;
    m_grp->propdescritabla = s.propdescritabla;
    m_grp->vpbc_filtrdatos = s.vpbc_filtrdatos;
}

// Navigation and the reading of the next or previous product cover every product.
void dcfpdeducc::met_inibarmante() { m_grp->vpbc_filtrdatos = {}; }

// Shows the group's current row. The view is kept in m_view because init applies it again once the
// lists are filled.
void dcfpdeducc::met_actuobjssql() {
    m_view = m_reader->read(m_grp->row());
    m_ruleState.creating = false;
    for (auto& rules : m_pageRules) rules->beforeShow(*m_surface, m_view.controls);
    applyView();
    // Must follow applyView, since productCode reads the code box. The result is not looked at: if
    // the users cannot be read the grid stays empty and the product is shown all the same.
    if (m_view.loadAuthorisedUsers) cargar_usuarios(productCode());
    for (auto& rules : m_pageRules) rules->afterShow(*m_surface);
}

// The last row read into the controls: values, what they show, captions, masks and the
// account descriptions.
void dcfpdeducc::applyView() {
    // Values go in first; the destination list and its value come near the end. Entries of the
    // view that name no matching label or box are skipped.
    ProductSurface& s = *m_surface;
    s.apply(m_view.controls);
    for (auto it = m_view.shown.constBegin(); it != m_view.shown.constEnd(); ++it) s.setShown(it.key(), it.value());
    for (auto it = m_view.captions.constBegin(); it != m_view.captions.constEnd(); ++it)
        if (lbtetiquet* l = m_form.label(it.key())) l->setText(it.value());
    for (auto it = m_view.masks.constBegin(); it != m_view.masks.constEnd(); ++it)
        if (auto* box = qobject_cast<txtdetalle*>(m_surface->widget(it.key()))) box->setEntryMask(it.value());
    for (auto it = m_view.maxima.constBegin(); it != m_view.maxima.constEnd(); ++it)
        if (auto* box = qobject_cast<txtdetalle*>(m_surface->widget(it.key()))) box->setMaximum(it.value());
    const struct {
        const char* column;
        const char* box;
    } accounts[] = {{"ccuentacon", "txtnombrecuenta"},     {"ccuentacoi", "txtnombrecta2"},   {"ccuengasto", "txtdesctag"},
                    {"ccuentaact", "txtnombrecuentaact"}, {"ccuentaant", "txtnombrecuenta1"}, {"cctaliquid", "txtcdesliquid"}};
    // A column without a description gives an empty text, which clears what the previous product
    // left in the box.
    for (const auto& a : accounts) s.set(QString::fromLatin1(a.box), m_view.descriptions.value(QString::fromLatin1(a.column)));
    if (auto* destination = qobject_cast<cmbingrsql*>(m_surface->widget(QStringLiteral("cmbdeducdestino")))) {
        // The destinations change with the product, so the list is rebuilt each time. Its value is
        // then set again, because when s.apply ran above the list still held the earlier entries.
        destination->clearItems();
        for (const auto& [name, code] : m_view.destinations) destination->addBoundItem(name, code);
        s.set(QStringLiteral("cmbdeducdestino"), m_view.controls.value(QStringLiteral("cmbdeducdestino")));
    }
    lblNombreDE->setText(m_view.header.isEmpty() ? QStringLiteral("***") : m_view.header);
}

void dcfpdeducc::met_desactvobjs() { product_modes::lock(*m_surface); }

// The leading colons reach the free function; without them the name would find this member, which
// takes a single argument.
void dcfpdeducc::met_desactiradios(int invoca) { ::met_desactiradios(*m_surface, invoca); }

// Gives three answers: nothing when the read fails or the table is empty, false for "N", and true
// for any other content, a blank included.
std::optional<bool> dcfpdeducc::readAccountingSwitch() {
    Cursor& p = session().cursor(QStringLiteral("Parametro_0180"));
    const int r = sqlqry(QStringLiteral("SELECT cmodctacon FROM coparametr"), {}, &p);
    std::optional<bool> answer;
    if (r == 1 && !p.isEmpty()) answer = p.value(0, 0).toString().trimmed() != QLatin1String("N");
    // The value has been taken out by now, so the cursor is closed on every path, also after a
    // failed read.
    session().close(QStringLiteral("Parametro_0180"));
    return answer;
}

// Built anew each time an edit begins, so the accounting switch is as the database has it at that
// moment. The first entries and the proposed priority are worked out for a new product only.
ProductModeContext dcfpdeducc::modeContext(bool forNew) {
    ProductModeContext cx;
    cx.list = &*m_list;
    cx.cmodctacon = readAccountingSwitch();
    cx.userMayRestrict = m_setup->userMayRestrict();
    if (forNew) {
        for (const char* list : {"cmbmoneda", "cmbgrupos", "cmbfrecuencia", "cmbtipoasiento"}) {
            auto* combo = qobject_cast<cmbingrsql*>(m_surface->widget(QString::fromLatin1(list)));
            if (!combo || combo->count() == 0) continue;
            const int was = combo->currentIndex();
            // The bound value can only be asked of the selected entry, so the first one is
            // selected for a moment and the earlier selection put back, even if that was none
            // (-1).
            combo->setCurrentIndex(0);
            cx.firstEntries.insert(QString::fromLatin1(list), combo->value());
            combo->setCurrentIndex(was);
        }
        cx.proposedPriority = product_priority::proposed();
    }
    return cx;
}

// The mode's outcome is copied to m_ruleState before afterModify runs, so the page rules see the
// new state and not that of the last edit. The focus is set last.
void dcfpdeducc::met_actuobjsmod() {
    const ProductModeOutcome out = product_modes::modify(*m_surface, modeContext(false));
    m_cmodctacon = out.prp_cmodctacon;
    m_ruleState.creating = false;
    m_ruleState.prp_cmodctacon = m_cmodctacon;
    publishCurrency(out.vpbc_codmoneda);
    for (auto& rules : m_pageRules) rules->afterModify(*m_surface);
    setFocusTo(m_surface->widget(out.focus));
}

// Follows the steps of met_actuobjsmod, but starts from the reader's new product and also clears
// what belongs to the product shown before: banner, users and page.
void dcfpdeducc::met_actuobjsinc() {
    const ProductModeOutcome out = product_modes::newProduct(*m_surface, modeContext(true), m_reader->newProduct());
    m_cmodctacon = out.prp_cmodctacon;
    m_ruleState.creating = true;
    m_ruleState.prp_cmodctacon = m_cmodctacon;
    lblNombreDE->setText(QString());
    // Without this the grid would go on listing the users of the previous product.
    if (grdUsuarios) grdUsuarios->setSource(nullptr);
    publishCurrency(out.vpbc_codmoneda);
    for (auto& rules : m_pageRules) rules->afterNew(*m_surface);
    // The first page comes forward before the focus is set there.
    setActivePage(PgfDeducciones, 0);
    setFocusTo(m_surface->widget(out.focus));
}

// Shows the messages one after another; with several, the page and focus of the last one that
// names them remain.
void dcfpdeducc::showMessages(const std::vector<RuleMessage>& messages) {
    for (const RuleMessage& m : messages) {
        Dialogs::current().message(m.text, m.title, m.icon);
        // Message pages count from 1 and 0 means no page, so page 3 opens tab index 2.
        if (m.page > 0) setActivePage(PgfDeducciones, m.page - 1);
        if (!m.focus.isEmpty()) setFocusTo(m_surface->widget(m.focus));
    }
}

// The page rules come first, and the first refusal ends the check before the general save rules
// are run.
bool dcfpdeducc::met_validsalvar() {
    for (auto& rules : m_pageRules)
        if (!rules->beforeSave(*m_surface)) return false;
    SaveRulesContext cx;
    cx.list = &*m_list;
    cx.today = globals().vpbdfechahoy;
    cx.userMayRestrict = m_setup->userMayRestrict();
    const SaveRulesOutcome out = product_rules::checkSave(*m_surface, cx);
    // Messages are shown whether or not the save is refused, so a rule can warn and still let it
    // go on.
    showMessages(out.messages);
    return !out.refused;
}

// Only the answer None allows the delete. Any other result is turned into a message, with the
// reason in why passed along.
bool dcfpdeducc::met_validborrar() {
    QString why;
    const product_rules::Holdings h = product_rules::holdings(productCode(), &why);
    if (h == product_rules::Holdings::None) return true;
    showMessages({product_rules::deleteRefusal(h, why)});
    return false;
}

// The statement is built from the controls as they stand, for the action given, with a write
// context fetched at each save.
bool dcfpdeducc::met_actusentsql(SaveStatement& s, MaintenanceAction a) {
    s = m_writer->statement(m_surface->controls(), a, ProductWriteContext::current());
    return true;
}

bool dcfpdeducc::met_procpossalv(MaintenanceAction) {
    const ProductControls controls = m_surface->controls();
    // A product with no restriction to record counts as success; otherwise a failed write returns
    // false with its reason.
    if (!m_writer->recordsRestriction(controls)) return true;
    QString why;
    if (m_writer->recordRestriction(db(), controls, &why)) return true;
    setInconsistency(why);
    return false;
}

// Inside the delete's transaction: the holdings asked again, so that one written by
// another workstation since the check keeps the product.
bool dcfpdeducc::met_procposbor(MaintenanceAction) {
    QString why;
    const product_rules::Holdings h = product_rules::holdings(productCode(), &why);
    if (h == product_rules::Holdings::None) return true;
    const RuleMessage m = product_rules::deleteRefusal(h, why);
    // Unlike met_validborrar, this opens no message itself but hands over the text, title and icon
    // with the refusal.
    setInconsistency(m.text, m.title, m.icon);
    return false;
}

bool dcfpdeducc::cargar_usuarios(const QString& code) {
    Cursor& list = session().cursor(QStringLiteral("cur_usuariosautori"));
    // The grid lets go of the cursor before it is filled again, as both use the same one. After a
    // failed read it therefore stays empty instead of showing old users.
    grdUsuarios->setSource(nullptr);
    if (!authorised_users::cargar_usuarios(code, list)) return false;
    grdUsuarios->setSource(&list);
    grdUsuarios->setColumns({"codigo", "nombre"}, {"Código", "Nombre"}, {120, 300});
    grdUsuarios->refresh();
    return true;
}
