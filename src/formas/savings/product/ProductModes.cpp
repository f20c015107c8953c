/*
 * Sets the state of the product screen's controls for showing, modifying and beginning a product.
 * Both editing modes unlock everything first and then lock again, page by page, what the
 * installation, the switches, the user's right or the ticked boxes forbid, so a later line
 * overrides an earlier one. A new product also has its values cleared and filled before the rules
 * that read them. What the screen needs besides the controls (focus, currency, account permission)
 * goes back in the outcome.
 */
#include "ProductModes.h"

#include "ProductRadios.h"
#include "ProductScreenFields.h"

#include "core/Decimal.h"

namespace {

namespace ps = product_screen;

bool client(const ProductModeContext& cx, std::initializer_list<const char*> codes) { return cx.list->isClient(codes); }

// The starting point of both editing modes. It must run before any rule, since it would undo their
// locks; many rules below have no unlocking branch because they count on it.
void unlockEverything(ProductSurface& s) {
    for (const ps::ControlDef& c : ps::controls()) {
        if (c.kind == FieldKind::Label) continue;   // descriptions and shown-only values
        s.setEditable(c.name, true);
    }
    // The loop may have opened the account descriptions, which are for display, so they are closed
    // after it.
    for (const ps::AccountBox& a : ps::accountBoxes()) s.setEditable(a.description, false);
}

// "Mostrar en varevud ir evovu": its three dependants follow it.
void webChannel(ProductSurface& s) {
    const bool on = s.ticked("chkcligpagweb");
    for (const char* c : {"chkccamcuoweb", "chkcretproweb", "chkcagrproweb"}) {
        // Switching the channel off also clears the dependants; switching it on leaves their
        // values alone.
        if (!on) s.tick(c, false);
        s.setEditable(c, on);
    }
}

// The accounting rule: with cmodctacon "N" the three accounts, their buttons and the
// entry type stay locked. An unread parameter skips the rule.
bool accountingRule(ProductSurface& s, const ProductModeContext& cx, bool invoicing) {
    // An unread parameter gives true just as a permission does, so the interest accounts may still
    // be opened afterwards. Only a value read as false goes on to the locks.
    if (!cx.cmodctacon || *cx.cmodctacon) return true;
    for (const char* box : {"txtcuentacont", "txtcuentaco2", "txtctagast"}) {
        const ps::AccountBox* a = ps::accountBox(box);
        s.setEditable({a->box, a->button}, false);
    }
    s.setEditable("cmbtipoasiento", false);
    if (invoicing) s.setEditable("cutilfactu", s.ticked("chkegresos"));
    return false;
}

// Sets some of the boxes the accounting rule locks, so it must run after that rule and be given
// its result: with interest ticked but accounts forbidden, the boxes stay locked.
void interestAccounts(ProductSurface& s, bool accountsAllowed) {
    const bool on = s.ticked("chkintereses") && accountsAllowed;
    s.setEditable({"txtcuentaco2", "cmdbusca2", "txtctagast", "cmdbuscgas"}, on);
}

// Only client 0004 may edit the two accounts; their names stay locked for everyone.
void currentAndPreviousAccounts(ProductSurface& s, const ProductModeContext& cx) {
    const bool own = client(cx, {"0004"});
    s.setEditable({"txtccuentaact", "cmdbusquedaact", "txtccuentaant", "cmdbusqueda1"}, own);
    s.setEditable({"txtnombrecuentaact", "txtnombrecuenta1"}, false);
}

// The client-0008 multi-quota and authorisation controls.
const QStringList kMultiQuota{"chkmulticuota", "txtmonto1", "txtmonto2", "txtmonto3", "txtcuota1", "txtcuota2",
                              "txtcuota3", "lblpoliza", "lblcuota", "chkvalidusupoliza", "grdusuarios", "btnguardar"};

// The empty value by kind: 0 for ticks and options, a zero Decimal for amounts, null for the rest,
// so an amount box is never left null by the clearing.
Value cleared(const ps::ControlDef& c) {
    switch (c.kind) {
    case FieldKind::Check:
    case FieldKind::Option: return Value(0);
    case FieldKind::Amount: return Value(Decimal());
    default: return Value();
    }
}

}  // namespace

namespace product_modes {

const QStringList& keptForNew() {
    static const QStringList kept{"edtcomentario", "spndiainic", "cmbmesinic", "spndiafinal", "cmbmesfinal",
                                  "cmbccargoliqu", "cmbtipcapt", "spndiacort"};
    return kept;
}

// For example, 7 becomes two spaces and "7", while 1000 keeps its four characters because nothing
// is cut.
QString priorityEntry(int n) { return QString::number(n).rightJustified(3, u' '); }

// The usable buttons are opened after the loop; in the opposite order it would lock those that are
// in the control table.
void lock(ProductSurface& s) {
    for (const ps::ControlDef& c : ps::controls()) s.setEditable(c.name, false);
    for (const QString& b : ps::alwaysUsable()) s.setEditable(b, true);
}

// Works from the values of the product already on the screen, so these must be loaded before the
// call. Apart from what the web channel and the options lock may clear, it changes states, not
// values.
ProductModeOutcome modify(ProductSurface& s, const ProductModeContext& cx) {
    ProductModeOutcome out;
    const ProductSwitches& sw = cx.list->switches();
    const bool interest = s.ticked("chkintereses");

    // 1. Everything editable.
    unlockEverything(s);

    // 2. Page 1.
    s.setEditable({"txtcoddedu", "txtprioridad", "cmbprrebexc", "cmbmoneda"}, false);
    s.setEditable("chkcponcerren", !client(cx, {"0087"}));
    s.setEditable("chkcapisocial", client(cx, {"0235"}));
    s.setEditable("chkproduconfidencial", sw.prp_productoconfidencial);
    // With the switch off the box keeps the unlocked state of step 1.
    if (sw.prp_ahorroaplazos) s.setEditable("chkahorroplazo", false);
    s.setEditable("chkfecsup", interest);
    // Open only for a product with interest, the first button chosen and no value yet; once the
    // box holds a value it cannot be changed here.
    s.setEditable("txtultcali", interest && s.button("opgactivo") == 1 && s.value("txtultcali").isNull());
    s.setEditable("chkvalidaliqui", !s.ticked("chkacumulacuota"));
    // Client 0044 needs the user's right; for any other client the box is open whatever the right
    // says.
    s.setEditable("chkrestricdes", !client(cx, {"0044"}) || cx.userMayRestrict);
    if (client(cx, {"0094", "0200", "0156"})) s.setEditable("chkcremovcain", interest);
    if (s.ticked("chkahorroplazo")) {
        // Comes after the client rule above, so chkcremovcain ends up locked here even where that
        // rule has just opened it.
        s.setEditable({"chkasignadbs", "chkcremovcain"}, false);
        if (sw.prp_mostrarmontomin) s.setEditable("txtminimo", true);
    }
    s.setEditable("cvalmorxpr", sw.prp_noretimoro);

    // 3. Policy and accumulation.
    if (s.ticked("chkpoliza")) {
        // A policy cannot accumulate quotas, so the accumulation options and the box that would
        // start them are locked together.
        met_desactiradios(s, 2);
        s.setEditable("chkacumulacuota", false);
        s.setShown("txtmtopoliza", true);
    } else if (!s.ticked("chkacumulacuota")) {
        met_desactiradios(s, 2);
    } else if (!interest) {
        // An accumulating product without interest loses just the options that concern interest.
        s.setEditable({"chkcapitaliza", "chkcnocuonoin", "opgcuotaprincipal"}, false);
    }
    out.focus = QStringLiteral("txtcoddescr");

    // 4. Page 2.
    s.setEditable({"chkctascontables", "chkinteres"}, false);
    s.setEditable("spnnumdias", true);
    s.setEditable("chkcsolocredi", s.ticked("chkmoviterceros"));
    s.setEditable("txtnmntmaxsal", s.ticked("chkcvalidsald"));
    webChannel(s);
    s.setEditable("cmdruta", s.ticked("chkcontrato"));
    const bool credit = s.ticked("chkdisponecredito");
    s.setEditable("chk_condicionado", credit);
    // Needs both ticks: a condition left ticked while credit is off does not open the percentage.
    s.setEditable("txtporcen", credit && s.ticked("chk_condicionado"));
    if (sw.prp_cusaporcga) s.setEditable("txtnmaxporcen", s.ticked("chkcporcegagl"));

    // 5. and 6. The accounts.
    out.prp_cmodctacon = accountingRule(s, cx, true);
    interestAccounts(s, out.prp_cmodctacon);

    // 7. Page 3.
    currentAndPreviousAccounts(s, cx);
    const bool available = s.ticked("chktraspadisp");
    s.setEditable({"cmblineacredi", "txtporcedispo", "chkbloquetran"}, available);
    s.setEditable("cboccodactivi", s.value("cmbmoneda").toString().trimmed() == QLatin1String("001"));
    if (client(cx, {"0462"})) s.setEditable("cmbdeducdestino", !s.ticked("chkpermitretiropar"));
    s.setEditable("chk_cprodesoto", client(cx, {"0336"}));
    s.setEditable("chkcaplicpoli", client(cx, {"0191"}));
    s.setEditable("edtcomentario", client(cx, {"0026"}));
    s.setEditable("chkcpagainliq", client(cx, {"0233"}));
    s.setEditable("txtnmtomaxcom", s.ticked("chkcuticomret"));
    // For other clients these boxes stay as step 1 left them.
    if (client(cx, {"0045"})) s.setEditable({"spndiainic", "spndiafinal", "cmbmesinic"}, s.ticked("chkdesemb"));
    s.setEditable("chkcrepovincu", client(cx, {"0362"}));
    s.setEditable({"chkctotproliq", "cmbccargoliqu"}, sw.prp_ctotproliq);
    const bool minimum = s.ticked("chkcontrminimo");
    s.setEditable("chkomitevalida", minimum);
    s.setEditable("txtcontrmin", minimum && sw.prp_contolamontomin);
    s.setEditable("ndiacaldis", s.ticked("chkcpardisant"));

    // 8. The currency.
    out.vpbc_codmoneda = s.value("cmbmoneda").toString().trimmed();
    return out;
}

// The order matters: unlock, clear, fill, then apply the rules, because the rules read the filled
// values (the currency, the ticks) and not those of the product shown before.
ProductModeOutcome newProduct(ProductSurface& s, const ProductModeContext& cx, const ProductControls& defaults) {
    ProductModeOutcome out;
    const ProductSwitches& sw = cx.list->switches();

    // 1. Everything editable, the accumulation options too.
    unlockEverything(s);
    met_desactiradios(s, 1);

    // 2. The values: cleared, the defaults over them, the kept groups as they were.
    for (const ps::ControlDef& c : ps::controls()) {
        // Buttons hold no value to clear, and the kept controls carry over from the product shown.
        if (c.kind == FieldKind::Button || keptForNew().contains(c.name)) continue;
        s.set(c.name, cleared(c));
    }
    s.apply(defaults);
    // Written after the defaults, so a first entry wins where both name the same control.
    for (auto it = cx.firstEntries.constBegin(); it != cx.firstEntries.constEnd(); ++it) s.set(it.key(), it.value());
    if (cx.proposedPriority) {
        s.set("cmbprioridad", QString::number(*cx.proposedPriority));
        s.set("txtprioridad", Value(qint64(*cx.proposedPriority)));
    }

    // 3. Page 1.
    s.setEditable("txtcoddedu", true);
    s.setEditable({"txtprioridad", "cmbprrebexc", "chkfecsup", "chkcapitaliza", "chkcnocuonoin", "chkvalidaliqui"}, false);
    s.setEditable("chkcponcerren", !client(cx, {"0087"}));
    if (sw.prp_ahorroaplazos) s.setEditable("chkahorroplazo", false);
    s.setEditable("chkrestricdes", !client(cx, {"0044"}) || cx.userMayRestrict);
    s.setEditable("chkcapisocial", client(cx, {"0235"}));
    s.setEditable("chkproduconfidencial", sw.prp_productoconfidencial);
    s.setEditable("cvalmorxpr", sw.prp_noretimoro);
    s.setEditable("chkcpagainliq", client(cx, {"0233"}));
    s.setShown({"cmbtipcapt", "cmbfrecuencia", "spndiacort", "txtmtopoliza", "txtmtosobregiro", "txtmtoplazomax",
                "chksologiros", "txtminimo"},
               false);

    // 4. Page 2.
    s.setEditable({"chkcsolocredi", "chkpagcomi", "chkctascontables", "chkinteres", "txtnmntmaxsal"}, false);
    s.setShown({"cmbstatus", "cmbredistri", "opgcuotaadmi", "txtmtocuotaadmi", "cmbtipomovi", "txtmtocuota",
                "txtporcentaje"},
               false);
    // Follows the value chkcligpagweb has just received from the defaults, or 0 when they do not
    // set it.
    webChannel(s);
    s.setEditable({"chk_condicionado", "txtporcen"}, false);
    s.setEditable("cmdruta", s.ticked("chkcontrato"));
    if (sw.prp_cusaporcga) s.setEditable("txtnmaxporcen", false);

    // 5. The accounting rule, without the invoicing line.
    out.prp_cmodctacon = accountingRule(s, cx, false);

    // 6. Page 3.
    currentAndPreviousAccounts(s, cx);
    s.setEditable({"txtporcedispo", "chkbloquetran", "cmblineacredi"}, false);
    // Compares the currency filled in step 2, trimmed, so padding around "001" does not matter.
    s.setEditable("cboccodactivi", s.value("cmbmoneda").toString().trimmed() == QLatin1String("001"));
    s.setEditable({"chkpermitretiropar", "chk_cprodesoto"}, false);
    s.setEditable("chkcaplicpoli", client(cx, {"0191"}));
    s.setEditable("edtcomentario", client(cx, {"0026"}));
    s.setEditable("txtnmtomaxcom", false);
    if (client(cx, {"0045"})) s.setEditable({"spndiainic", "spndiafinal", "cmbmesinic"}, s.ticked("chkdesemb"));
    s.setEditable("chkcrepovincu", client(cx, {"0362"}));
    s.setEditable({"chkctotproliq", "cmbccargoliqu"}, sw.prp_ctotproliq);
    // Without the switch these two boxes stay unlocked from step 1.
    if (sw.prp_contolamontomin) s.setEditable({"chkomitevalida", "txtcontrmin"}, false);
    s.setEditable("ndiacaldis", false);
    if (client(cx, {"0008"})) s.setShown(kMultiQuota, false);
    if (client(cx, {"0435"})) s.setShown("txtdiascontrol", false);

    // 7. The interest accounts follow "Calcula intereses"; the currency; the focus.
    interestAccounts(s, out.prp_cmodctacon);
    out.vpbc_codmoneda = s.value("cmbmoneda").toString().trimmed();
    out.focus = QStringLiteral("txtcoddedu");
    return out;
}

}  // namespace product_modes
