/*
 * Keeps a page's rules in two tables keyed by control name, one for clicks and one for leave
 * checks, and routes the widgets' events into them. The tables must be filled through onClick and
 * onLeave before attach runs, because it connects only the names it finds there. From then on a
 * user's action goes through click or leave to the stored rule, which works on the surface given
 * to bind. That surface and the state are held as plain pointers, so both must outlive the use of
 * the rules.
 */
#include "ProductPageRules.h"

#include "ProductPage1Rules.h"
#include "ProductPage2Rules.h"
#include "ProductPage3Rules.h"
#include "ProductWidgetSurface.h"
#include "ProductWriter.h"

#include "clases/controls/LeaveCheck.h"
#include "clases/controls/checkboxqx.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/optiongroupqx.h"
#include "clases/controls/txtfechas.h"
#include "clases/forms/FieldValid.h"

#include <QEvent>
#include <QPushButton>

namespace {

// A click on a box that has no click signal of its own (the last-interest date).
class ClickFilter : public QObject {
public:
    ClickFilter(QWidget* box, std::function<void()> run) : QObject(box), m_run(std::move(run)) {}
    // Returning false lets the box still handle the release itself; the rule runs before it does.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::MouseButtonRelease) m_run();
        return false;
    }

private:
    std::function<void()> m_run;
};

}  // namespace

void ProductPageRules::bind(ProductSurface& s, const ProductRuleState& state) {
    m_surface = &s;
    m_state = &state;
}

void ProductPageRules::attach(const ProductScreenParts& parts) {
    bind(*parts.surface, *parts.state);
    for (auto it = m_clicks.constBegin(); it != m_clicks.constEnd(); ++it) {
        const QString name = it.key();
        QWidget* w = parts.surface->widget(name);
        // The lambda holds this page object while the connection's life follows the widget, so the
        // page must outlive its widgets.
        auto run = [this, name] { click(name); };
        if (auto* c = qobject_cast<checkboxqx*>(w)) QObject::connect(c, &checkboxqx::userChanged, c, run);
        else if (auto* o = qobject_cast<optiongroupqx*>(w)) QObject::connect(o, &optiongroupqx::userChanged, o, run);
        else if (auto* l = qobject_cast<cmbingrsql*>(w)) QObject::connect(l, &cmbingrsql::userChanged, l, run);
        else if (auto* b = qobject_cast<QPushButton*>(w)) QObject::connect(b, &QPushButton::clicked, b, run);
        else if (w) w->installEventFilter(new ClickFilter(w, run));
    }
    for (auto it = m_leaves.constBegin(); it != m_leaves.constEnd(); ++it) {
        const QString name = it.key();
        QWidget* w = parts.surface->widget(name);
        if (!w) continue;
        auto check = [this, name] { return leave(name); };
        // A box with a check of its own runs it first, then the page's.
        if (auto* own = dynamic_cast<LeaveCheck*>(w)) own->setValid(check);
        else installValid(w, check);
    }
}

void ProductPageRules::click(const QString& control) {
    const auto it = m_clicks.constFind(control.toLower());
    if (it != m_clicks.constEnd()) it.value()();
}

// A control without a rule may be left freely.
bool ProductPageRules::leave(const QString& control) {
    const auto it = m_leaves.constFind(control.toLower());
    return it == m_leaves.constEnd() || it.value()();
}

// The name is stored as written but looked up in lower case, so it must be registered in lower
// case; a second rule for the same control replaces the first.
void ProductPageRules::onClick(const char* control, std::function<void()> rule) {
    m_clicks.insert(QString::fromLatin1(control), std::move(rule));
}

void ProductPageRules::onLeave(const char* control, std::function<bool()> rule) {
    m_leaves.insert(QString::fromLatin1(control), std::move(rule));
}

QString ProductPageRules::productCode() const {
    ProductControls code;
    code.set(QStringLiteral("txtcoddedu"), s().value(QStringLiteral("txtcoddedu")));
    return ProductWriter::code(code);
}

void ProductPageRules::say(const QString& text, const QString& title, Icon icon) {
    Dialogs::current().message(text, title, icon);
}

bool ProductPageRules::refuseNegative(const char* control, const QString& text, const QString& title, Icon icon) const {
    // Zero passes and -0.01 is refused; the refused value stays in the box.
    if (s().value(QString::fromLatin1(control)).toDecimal() >= Decimal()) return true;
    say(text, title, icon);
    return false;
}

std::unique_ptr<ProductPageRules> makeProductPageRules(int page) {
    switch (page) {
    case 1: return std::make_unique<ProductPage1Rules>();
    // Any page number other than 1 or 2 gives page 3.
    case 2: return std::make_unique<ProductPage2Rules>();
    default: return std::make_unique<ProductPage3Rules>();
    }
}
