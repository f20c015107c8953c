#pragma once
// The product screen's pages as event scripts, without a widget: the controls in memory,
// the three pages' rules bound to them, and the screen's state. A script starts a new
// product or modifies a given one (the editing states of the maintenance cycle, then the
// pages' hooks) and then acts as the user does: ticks a box, chooses an entry or leaves
// a box with a value typed, and reads values, states, the focus and the messages.
#include "formas/savings/product/ProductModes.h"
#include "formas/savings/product/ProductPage1Rules.h"
#include "formas/savings/product/ProductPage2Rules.h"
#include "formas/savings/product/ProductPage3Rules.h"
#include "formas/savings/product/ProductReader.h"

#include "ScriptedDialogs.h"

#include "schema/savings/ProductColumns.h"

#include <gtest/gtest.h>

#include <functional>

#include <initializer_list>
#include <utility>

// An installation of `client` whose database has every column of the record (but
// `missing`) and the manual charges' procedure.
inline Installation productInstallation(const QString& client, const QStringList& missing = {}) {
    QStringList columns;
    for (const schema::product::ProductColumn& c : schema::product::columns())
        if (!missing.contains(c.def.name)) columns << QStringLiteral("decdeducci.") + c.def.name;
    columns << QStringLiteral("geRestrSIN.ccoddeducc");
    return Installation::fixed(client, columns, {schema::product::kManualChargesProcedure});
}

class ProductPageScript {
public:
    explicit ProductPageScript(const QString& client = QStringLiteral("000100"), const QStringList& missing = {})
        : list(ProductColumnList::build(productInstallation(client, missing), true)) {
        state.list = &list;
        for (ProductPageRules* p : pages()) p->bind(s, state);
    }
    ProductPageScript(const ProductPageScript&) = delete;

    ProductColumnList list;
    ProductRuleState state;
    ProductSurfaceState s;
    ProductPage1Rules page1;
    ProductPage2Rules page2;
    ProductPage3Rules page3;
    std::optional<bool> cmodctacon = true;

    std::vector<ProductPageRules*> pages() { return {&page1, &page2, &page3}; }

    // New: the defaults of a new product, its editing state, the pages' additions.
    void startNew() {
        ProductModeContext cx{&list, cmodctacon, false};
        cx.firstEntries = {{"cmbmoneda", Value("001")}};
        const ProductModeOutcome out = product_modes::newProduct(s, cx, ProductReader::newProduct(list));
        state.creating = true;
        state.prp_cmodctacon = out.prp_cmodctacon;
        for (ProductPageRules* p : pages()) p->afterNew(s);
    }
    // Modify a product shown with `values` over a new product's defaults.
    void startModify(std::initializer_list<std::pair<const char*, Value>> values = {}) {
        ProductControls shown = ProductReader::newProduct(list);
        shown.set("cmbmoneda", Value("001"));
        for (const auto& [control, v] : values) shown.set(control, v);
        for (ProductPageRules* p : pages()) p->beforeShow(s, shown);
        s.apply(shown);
        for (ProductPageRules* p : pages()) p->afterShow(s);
        const ProductModeOutcome out = product_modes::modify(s, {&list, cmodctacon, false});
        state.creating = false;
        state.prp_cmodctacon = out.prp_cmodctacon;
        for (ProductPageRules* p : pages()) p->afterModify(s);
    }

    // The user ticks or unticks a box, or chooses an entry or an option (a control
    // without a rule only takes the value).
    void tick(const char* control, bool on = true) {
        s.tick(control, on);
        click(control);
    }
    void choose(const char* control, const Value& v) {
        s.set(control, v);
        click(control);
    }
    void click(const char* control) {
        if (ProductPageRules* r = rulesOf(control)) r->click(control);
    }
    // The user types `v` into a box and leaves it: false when the focus stays.
    bool leave(const char* control, const Value& v) {
        s.set(control, v);
        return leave(control);
    }
    bool leave(const char* control) {
        ProductPageRules* r = rulesOf(control);
        return !r || r->leave(control);
    }

    ProductPageRules* rulesOf(const char* control) {
        for (ProductPageRules* p : pages())
            if (p->hasClick(control) || p->hasLeave(control)) return p;
        return nullptr;
    }

    Decimal amount(const char* control) const { return s.value(control).toDecimal(); }
};

// What a control holds after a script: its value (a tick as 1 or 0), whether it is
// editable and whether it is shown; what is not given is not looked at.
struct Expect {
    const char* control;
    std::optional<Value> value = std::nullopt;
    int editable = -1;   // 1 editable, 0 locked
    int shown = -1;      // 1 shown, 0 hidden
};
constexpr int Editable = 1, Locked = 0, Shown = 1, Hidden = 0;
inline const Value Ticked(1), Unticked(0);
inline Value money(const char* v) { return Value(*Decimal::parse(QString::fromLatin1(v))); }

// One event script: what it does, what the controls hold then, the messages shown (each
// text, in order) and the control given the focus last.
struct ScriptCase {
    const char* name;
    QString client = QStringLiteral("000100");
    std::function<void(ProductPageScript&)> script;
    std::vector<Expect> expect;
    QStringList messages = {};
    QString focus = {};
};

inline void expectControls(const ProductSurfaceState& s, const std::vector<Expect>& expected) {
    for (const Expect& e : expected) {
        SCOPED_TRACE(e.control);
        if (e.value) {
            EXPECT_EQ(s.value(e.control), *e.value) << s.value(e.control).toString().toStdString();
        }
        if (e.editable >= 0) {
            EXPECT_EQ(s.editable(e.control), e.editable == 1);
        }
        if (e.shown >= 0) {
            EXPECT_EQ(s.shown(e.control), e.shown == 1);
        }
    }
}

inline void runCases(const std::vector<ScriptCase>& cases, ScriptedDialogs& dialogs) {
    for (const ScriptCase& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.clear();
        ProductPageScript p(c.client);
        c.script(p);
        expectControls(p.s, c.expect);
        EXPECT_EQ(dialogs.texts(), c.messages);
        if (!c.focus.isEmpty()) {
            EXPECT_EQ(p.s.focused, c.focus);
        }
    }
}
