/*
 * Turns the column metadata into the fields, frames and control list of the screen's three pages.
 * panels() walks the columns of one page, lets fieldOf() work out each field's kind, length and
 * mask, and sorts the result into boxes, checks or the multi-quota table; the extras go in once
 * the columns are placed, because some name a column's control as their anchor. controls()
 * flattens the pages into a lasting list that control() searches. The tables are keyed by control
 * name, so a renamed control must be changed there as well.
 */
#include "ProductScreenFields.h"

#include "schema/savings/ProductColumns.h"

#include <QHash>

namespace sp = schema::product;

namespace product_screen {

namespace {

// The buttons' captions of the option groups.
QStringList optionCaptions(const QString& control) {
    static const QHash<QString, QStringList> captions = {
        {"opgactivo", {"ACTIVO", "INACTIVO"}},
        {"opgcuotaprincipal", {"Cuota", "Principal", "Tiempo"}},
        {"optctipoahorr", {"A.L.P", "A.P", "Normal"}},
        {"opgdiasbase", {"360", "365"}},
        {"opgcuotaadmi", {"Monto", "Porc."}},
        {"optcestadoact", {"S", "N"}},
        {"optcestadoren", {"S", "N"}},
        {"optcestadoliq", {"S", "N"}},
    };
    return captions.value(control);
}

// Captions of controls whose column carries none, and labels named by the page.
struct Own {
    // A null member means the table has nothing to say and fieldOf() keeps what it already set.
    const char* caption;
    const char* mask;
    const char* labelName;
};
const QHash<QString, Own>& own() {
    // The lookup is case-sensitive, so each key must be spelled as the column spells its control.
    // Captions are read as UTF-8, masks and label names as Latin-1.
    static const QHash<QString, Own> table = {
        {"spnmtominimo", {nullptr, "999,999,999", "Label4"}},
        {"spnmtomaximo", {nullptr, "999,999,999", "Label5"}},
        {"txtmtopoliza", {"Monto póliza:", nullptr, nullptr}},
        {"txtmtocuotaadmi", {"Cuota admisión:", nullptr, nullptr}},
        {"cmbstatus", {"Estado:", nullptr, nullptr}},
        {"opgactivo", {"Estado:", nullptr, nullptr}},
        {"opgcuotaadmi", {"Cuota admisión por:", nullptr, nullptr}},
        {"txtnmntmaxsal", {"Saldo máximo:", "999,999.99", nullptr}},
        {"txtnmtomaxcom", {"Comisión por retiro de ahorros ", nullptr, nullptr}},
        {"cmbmesinic", {"de", nullptr, nullptr}},
        {"cmbmesfinal", {"de", nullptr, nullptr}},
        {"cmbdeducdestino", {"Seleccione el producto destino para el traslado de saldos + intereses", nullptr, nullptr}},
        {"cmbccargoliqu", {"Cargo:", nullptr, nullptr}},
        {"cmbprrebexc", {"Prioridad:", nullptr, nullptr}},
        {"txtporcen", {"%", "999.99", nullptr}},
        {"txtporcentaje", {nullptr, "99.99", nullptr}},
        {"txtnmaxporcen", {nullptr, "99.99", nullptr}},
        {"nporccuota", {nullptr, "999.99", nullptr}},
        {"txtnporcliqde", {nullptr, "999.99", nullptr}},
        {"txtporcedispo", {nullptr, "999.99", nullptr}},
        {"ncuotamini", {nullptr, "999,999.99", nullptr}},
        {"txtcrutadocum", {"Ruta del contrato:", nullptr, nullptr}},
        {"txtcoddedu", {nullptr, "9999", nullptr}},
        {"txtcprefijopr", {nullptr, "NNNN", nullptr}},
        {"txtnconesp", {nullptr, "9999999999", nullptr}},
        {"txtnplarevtsa", {nullptr, "9999999999", nullptr}},
        {"txtmtoplazomax", {nullptr, "99999", nullptr}},
        {"txtdiascontrol", {nullptr, "9999.99", nullptr}},
        {"ndiacaldis", {nullptr, "99999", nullptr}},
        {"txtnconseiban", {nullptr, "99999999", nullptr}},
    };
    return table;
}

// The account boxes: search button and description named as the pages name them.
const std::vector<AccountBox> kAccounts = {
    {"txtcuentacont", "cmdbusqueda", "txtnombrecuenta"},
    {"txtcuentaco2", "cmdbusca2", "txtnombrecta2"},
    {"txtctagast", "cmdbuscgas", "txtdesctag"},
    // Page 3's two accounts: the current one's button and description are kept apart
    // from page 1's principal account, whose names they would repeat.
    {"txtccuentaact", "cmdbusquedaact", "txtnombrecuentaact"},
    {"txtccuentaant", "cmdbusqueda1", "txtnombrecuenta1"},
    {"txtcctaliquid", "cmdbuscar13", "txtcdesliquid"},
};

// The first match wins, so the order matters: the tests on the control's name come before the
// column's type, and a plain cmb control gives a Combo even over a Whole column.
FieldKind kindOf(const sp::ProductColumn& c) {
    const QString& n = c.control;
    if (c.isOption()) return FieldKind::Option;
    // Whole days typed with decimals, stored rounded.
    if (n == QLatin1String("txtdiascontrol")) return FieldKind::Amount;
    if (c.isCheck()) return FieldKind::Check;
    // fieldOf() and controls() dereference accountBox() for this kind without a test, so Account
    // must be returned only when the lookup finds a box.
    if (accountBox(n)) return FieldKind::Account;
    if (n.startsWith(QLatin1String("cmb")) || n.startsWith(QLatin1String("cbo"))) return FieldKind::Combo;
    if (n.startsWith(QLatin1String("edt"))) return FieldKind::Memo;
    switch (c.def.kind) {
    case schema::ColumnKind::Numeric: return FieldKind::Amount;
    case schema::ColumnKind::Timestamp:
    case schema::ColumnKind::Date: return FieldKind::Date;
    case schema::ColumnKind::Whole: return n.startsWith(QLatin1String("spn")) ? FieldKind::Spin : FieldKind::Text;
    default: return n == QLatin1String("txtcprefijopr") ? FieldKind::Upper : FieldKind::Text;
    }
}

// The range travels in the field's mask. Any spin control not named here gets 1:31, so one that
// needs larger numbers has to be added.
QString spinRange(const QString& control) {
    if (control == QLatin1String("spnmaxop")) return QStringLiteral("1:999");
    if (control == QLatin1String("spnnumdias")) return QStringLiteral("0:99999");
    return QStringLiteral("1:31");
}

// The named combos come before the general Combo test, which would otherwise give them 26. Text,
// Upper and Memo take the column's width when it holds text and 10 when it does not, so a Whole
// column shown as Text gets 10; the remaining kinds get 0.
int lengthOf(const sp::ProductColumn& c, FieldKind kind) {
    if (c.control == QLatin1String("cmbprioridad") || c.control == QLatin1String("cmbprrebexc")) return 5;
    if (c.control == QLatin1String("cmbtipcapt")) return 12;
    if (c.control == QLatin1String("cmbmesinic") || c.control == QLatin1String("cmbmesfinal")) return 10;
    if (c.control == QLatin1String("cmbmoneda")) return 20;
    if (kind == FieldKind::Combo) return 26;
    if (kind == FieldKind::Text || kind == FieldKind::Upper || kind == FieldKind::Memo)
        return c.def.kind == schema::ColumnKind::Text ? c.def.width : 10;
    return 0;
}

Field fieldOf(const sp::ProductColumn& c) {
    Field f;
    f.name = c.control;
    f.kind = kindOf(c);
    f.caption = c.caption;
    f.length = lengthOf(c, f.kind);
    if (f.kind == FieldKind::Option) f.options = optionCaptions(c.control);
    if (f.kind == FieldKind::Spin) f.mask = spinRange(c.control);
    if (f.kind == FieldKind::Account) f.buttonName = accountBox(c.control)->button, f.extra = QStringLiteral("desc");
    if (c.control == QLatin1String("txtcrutadocum")) f.buttonName = QStringLiteral("cmdruta");
    // Runs after the column's values are in place: the table's caption fills in only an empty one,
    // while its mask replaces whatever is there, a spin range included.
    const auto it = own().constFind(c.control);
    if (it != own().constEnd()) {
        if (it->caption && f.caption.isEmpty()) f.caption = QString::fromUtf8(it->caption);
        if (it->mask) f.mask = QString::fromLatin1(it->mask);
        if (it->labelName) f.labelName = QString::fromLatin1(it->labelName);
    }
    return f;
}

Field extraField(const char* name, const char* caption, FieldKind kind, const char* tip = "") {
    Field f;
    f.name = QString::fromLatin1(name);
    f.caption = QString::fromUtf8(caption);
    f.kind = kind;
    f.tip = QString::fromUtf8(tip);
    return f;
}

// Tests prefixes, so txtmonto1 and txtcuota3 match while txtmtopoliza and txtmtocuota do not.
bool multiQuota(const QString& control) {
    return control.startsWith(QLatin1String("txtmonto")) || control.startsWith(QLatin1String("txtcuota"));
}

// Where each extra goes: after the column control it follows, on the same row.
struct Extra {
    const char* after;   // the control it follows; empty: at the end of its frame
    Field field;
    bool sameRow;
};

// Entries with an empty anchor are appended one by one, so their order here is their order on the
// page. Any page other than 1 or 2 gets the page 3 button.
std::vector<Extra> extrasOf(int page) {
    std::vector<Extra> e;
    if (page == 1) {
        Field number = extraField("txtprioridad", "", FieldKind::Text);
        number.length = 3;
        e.push_back({"cmbprioridad", number, false});
        e.push_back({"", extraField("cmdverderxcar", "Derechos por movimiento", FieldKind::Button, "Ver Tipo de Derechos"), false});
        e.push_back({"", extraField("cmdverinteres", "Tasas de interés", FieldKind::Button, "Ver Tasas de Interés"), false});
        e.push_back({"", extraField("command1", "Derechos por cargos", FieldKind::Button, "Ver Tipo de Cargos"), false});
    } else if (page == 2) {
        // Being a Caption, this goes in front of optcestadoact, although the anchor member is
        // called after.
        e.push_back({"optcestadoact",
                     extraField("lbtestadoasig", "Estado del cliente/asociado para las asignación de un producto:",
                                FieldKind::Caption),
                     false});
        Field amount = extraField("txfmtorest", "Monto:", FieldKind::Amount, "Monto de restricción de SINPE.");
        e.push_back({"", amount, false});
    } else {
        e.push_back({"", extraField("btnguardar", "Autorizar Usuarios", FieldKind::Button, "Asigna los usuarios autorizados "),
                     false});
    }
    return e;
}

std::vector<Field> checkExtras(int page) {
    if (page == 2) return {extraField("check1", "Utiliza restricción transacción diaria SINPE", FieldKind::Check)};
    if (page == 3) return {extraField("chktraspadisp", "Permite cancelar créditos con el disponible.", FieldKind::Check)};
    return {};
}

// The extras placed before a column control (a heading) go in front of it.
void place(std::vector<Field>& fields, const Extra& x) {
    if (!*x.after) {
        Field f = x.field;
        f.sameRow = x.sameRow;
        fields.push_back(f);
        return;
    }
    // Looks for the anchor among the fields already placed; when it is not there, the extra is
    // left out and nothing is reported. With cmbprioridad at index 4, txtprioridad goes in at 5,
    // whereas a Caption would go in at 4 and push the anchor down.
    for (size_t i = 0; i < fields.size(); ++i) {
        if (fields[i].name != QLatin1String(x.after)) continue;
        Field f = x.field;
        if (f.kind == FieldKind::Caption) {
            fields.insert(fields.begin() + long(i), f);
        } else {
            f.sameRow = x.sameRow;
            fields.insert(fields.begin() + long(i) + 1, f);
        }
        // The insertion shifted the vector, so the loop must end here; after a Caption it would
        // meet the moved anchor again and insert once more.
        return;
    }
}

}  // namespace

const std::vector<AccountBox>& accountBoxes() { return kAccounts; }

// Ignores case and returns null for a control that is no account box, which kindOf() uses as its
// test.
const AccountBox* accountBox(const QString& box) {
    for (const AccountBox& a : kAccounts)
        if (a.box.compare(box, Qt::CaseInsensitive) == 0) return &a;
    return nullptr;
}

// The names repeat those given in extrasOf(); a button renamed there has to be renamed here.
const QStringList& alwaysUsable() {
    static const QStringList names{"cmdverderxcar", "cmdverinteres", "command1", "btnguardar"};
    return names;
}

std::vector<PanelDef> panels(int page) {
    // Page 1's boxes in two columns; pages 2 and 3 have boxes too wide for two (the
    // contract path with its button, two accounts with their descriptions): one column
    // keeps them within the window.
    PanelDef boxes{QStringLiteral("fraCajas%1").arg(page), {}, page == 1 ? 2 : 1};
    PanelDef checks{QStringLiteral("fraOpciones%1").arg(page), {}, 2};
    PanelDef quotas{QStringLiteral("fraMulticuota"), {}, 1};
    for (const sp::ProductColumn& c : sp::columns()) {
        if (c.page != page || c.control.isEmpty()) continue;
        Field f = fieldOf(c);
        // Tested before the kind, so the table's controls stay out of the boxes. Only page 3
        // returns this frame, so columns with such control names have to belong to page 3 to be
        // shown.
        if (multiQuota(c.control)) {
            const bool policy = c.control.startsWith(QLatin1String("txtmonto"));
            f.cell = policy ? 0 : 1;
            f.sameRow = !policy;
            quotas.fields.push_back(f);
        } else if (f.kind == FieldKind::Check) {
            checks.fields.push_back(f);
        } else {
            boxes.fields.push_back(f);
        }
    }
    // Has to follow the column loop, since place() finds an anchor only once its field is in the
    // frame.
    for (const Extra& x : extrasOf(page)) place(boxes.fields, x);
    for (const Field& f : checkExtras(page)) checks.fields.push_back(f);
    if (page == 3) {
        // The multi-quota table: policy amounts and quotas side by side, row n together.
        std::vector<Field> table{extraField("lblpoliza", "Poliza", FieldKind::Caption),
                                 extraField("lblcuota", "Cuota", FieldKind::Caption)};
        table[0].cell = 0;
        table[1].cell = 1;
        table[1].sameRow = true;
        std::vector<Field> policies, quotasOnly;
        for (const Field& f : quotas.fields) (f.cell == 0 ? policies : quotasOnly).push_back(f);
        // Pairs by position, not by the digit in the name: policies txtmonto1, txtmonto2 and
        // quotas txtcuota1, txtcuota2 come out as txtmonto1, txtcuota1, txtmonto2, txtcuota2. Both
        // groups must therefore have their columns in the same order, with no more quotas than
        // policy amounts.
        for (size_t i = 0; i < policies.size(); ++i) {
            table.push_back(policies[i]);
            if (i < quotasOnly.size()) table.push_back(quotasOnly[i]);
        }
        quotas.fields = table;
        return {boxes, checks, quotas};
    }
    return {boxes, checks};
}

// Built on first use and then kept, so the pointers control() hands out stay valid until the
// program ends.
const std::vector<ControlDef>& controls() {
    static const std::vector<ControlDef> all = [] {
        std::vector<ControlDef> out;
        for (int page = 1; page <= kPages; ++page)
            for (const PanelDef& p : panels(page))
                for (const Field& f : p.fields) {
                    if (f.kind == FieldKind::Caption) continue;
                    out.push_back({f.name.toLower(), page, f.kind, sp::columnOfControl(f.name) == nullptr});
                    if (f.kind == FieldKind::Account) {
                        const AccountBox* a = accountBox(f.name);
                        out.push_back({a->button, page, FieldKind::Button, true});
                        out.push_back({a->description, page, FieldKind::Label, true});
                    } else if (!f.buttonName.isEmpty()) {
                        // Reached only by non-account fields; fieldOf() also fills buttonName for
                        // accounts, whose button was added above.
                        out.push_back({f.buttonName.toLower(), page, FieldKind::Button, true});
                    }
                }
        return out;
    }();
    return all;
}

// Ignores case. Null for an unknown name and also for a heading, so callers must test the result.
const ControlDef* control(const QString& name) {
    for (const ControlDef& c : controls())
        if (c.name.compare(name, Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}

}  // namespace product_screen
