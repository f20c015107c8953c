// Page 4 "Derechos": the items attached to the line shown, one kind at a time, in a
// read-only grid; and the group "Parámetros especiales de líneas con vencimiento", the
// instalment variants of the line with the interest cut-off date.
#include "LinePage4.h"

#include "LineFieldMakers.h"
#include "LineLookups.h"

#include "clases/controls/cmbingrsql.h"
#include "clases/forms/PublicVariables.h"
#include "clases/forms/ScreenForm.h"
#include "clases/grid/CursorGrid.h"
#include "services/GlobalState.h"

#include <QHeaderView>
#include <QVBoxLayout>
#include <cmath>

namespace line {

namespace {

using namespace fields;

const QString kKinds = QStringLiteral("cboderechos");
const QString kGrid = QStringLiteral("grdderechos");
const QString kGridCursor = QStringLiteral("CurGrdDerecho0401");
const QString kDate = QStringLiteral("dfechadife");
const char* const kVariants[] = {"ccuoperint", "ccuoperdev", "ccuodevdes"};

// The variant boxes each installation sees: client 0362 its own two, the accrued-interest
// boxes where their probes hold; each is in the column list exactly then.
const QStringList& listedOnly() {
    static const QStringList t = {QStringLiteral("ccuoperint"), QStringLiteral("cdeficuota"), QStringLiteral("ccuoperdev"),
                                  QStringLiteral("ccuodevdes")};
    return t;
}

// The date box shows while one variant box is ticked; a box the installation does not
// show counts as unticked. Hiding keeps the date.
void dateRule(LineRuleRun& run) {
    bool any = false;
    for (const char* v : kVariants) any = any || (run.env().has(QString::fromLatin1(v)) && run.ticked(QString::fromLatin1(v)));
    run.setShown(kDate, any);
    // Only client 0362 reads and writes the date; elsewhere its box is no field of the
    // line, and is shown by its control's name.
    if (!run.env().has(kDate)) run.setShown(QStringLiteral("dtp") + kDate, any);
}

void rules(LineRules& r) {
    r.onSet("ccuoperint", [](LineRuleRun& run) {
        const QString define = QStringLiteral("cdeficuota");
        if (run.ticked()) run.unlock(define);
        else {
            run.tick(define, false);
            run.lock(define);
        }
        dateRule(run);
    });
    // The two accrued-interest variants exclude each other when the user ticks one.
    auto variant = [](const char* other) {
        return [other](LineRuleRun& run) {
            if (!run.byProgram() && run.ticked()) run.tick(QString::fromLatin1(other), false);
            dateRule(run);
        };
    };
    r.onSet("ccuoperdev", variant("ccuodevdes"));
    r.onSet("ccuodevdes", variant("ccuoperdev"));
}

void opened(LineView& view, const LineRuleEnv& env) {
    for (const QString& control : listedOnly()) view.setShown(control, env.has(control));
    bool any = false;
    for (const char* v : kVariants) any = any || (env.has(QString::fromLatin1(v)) && view.ticked(QString::fromLatin1(v)));
    view.setShown(kDate, any);
    if (!env.has(kDate)) view.setShown(QStringLiteral("dtp") + kDate, any);
    view.setLocked(kKinds, true);
    // The group's heading stands only over boxes of the installation.
    bool listed = false;
    for (const QString& control : listedOnly()) listed = listed || env.has(control);
    view.setShown(QStringLiteral("lbtvencimiento"), listed);
}

void build(QWidget* page, FieldForm& form) {
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* top = new QWidget(page);
    top->setObjectName(QStringLiteral("shaderechos"));
    Field kinds{kKinds, u8("Seleccione tipo de derecho a consultar"), FieldKind::Combo, 30};
    form.add(new FieldPanel(top, {kinds}, 1));
    auto* grid = new CursorGrid(page);
    grid->setObjectName(kGrid);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->setFixedHeight(260);
    grid->hide();   // until the first choice
    auto* variants = new QWidget(page);
    variants->setObjectName(QStringLiteral("shavencimiento"));
    form.add(new FieldPanel(variants,
                            {
                                heading("lbtvencimiento", u8("Parámetros especiales de líneas con vencimiento")),
                                check("ccuoperint", nullptr, "Indica si se asignará una cuota de crédito por periodo"),
                                check("cdeficuota", nullptr,
                                      "Si marca este parámetro,  en el registro de un nuevo crédito se solicitará digitar"
                                      " el monto de la cuota programada para el desembolso del producto."),
                                check("ccuoperdev", nullptr,
                                      "Indica si se asignará una cuota de crédito nivelada por periodo e intereses"
                                      " devengado."),
                                check("ccuodevdes", nullptr,
                                      "Indica si se asignará una cuota de crédito descendente por periodo e intereses"
                                      " devengados"),
                                column("dfechadife", "Fecha de corte de intereses:",
                                       "Fecha de corte para el cálculo del interes diferido"),
                            },
                            1));
    layout->addWidget(top);
    layout->addWidget(grid);
    layout->addWidget(variants);
    layout->addStretch(1);

    auto* box = form.get<cmbingrsql>(kKinds);
    Cursor names(QStringList{QStringLiteral("cdescripci")});
    for (const RightsKind& k : rightsKinds()) names.append({k.name});
    names.first();
    box->setRowSource(names, {QStringLiteral("cdescripci")}, QStringLiteral("cdescripci"));
    box->setCurrentIndex(0);   // "Cargos"
    QObject::connect(box, &cmbingrsql::userChanged, page, [page, box] { showRights(page, box->currentIndex()); });
}

void clicked(QWidget* page, const LineView&, const LineRuleEnv&) {
    constexpr int kConcepts = 1;
    if (auto* box = page->findChild<cmbingrsql*>(kKinds)) box->setCurrentIndex(kConcepts);
    showRights(page, kConcepts);
    page->update();
}

}  // namespace

QList<int> rightsWidths(int columns) {
    if (columns == 2) return {80, 450};
    QList<int> widths;
    const int each = columns > 2 ? int(std::lround(450.0 / (columns - 1))) : 450;
    for (int i = 0; i < columns; ++i) widths << each;
    return widths;
}

void showRights(QWidget* page, int kind) {
    auto* grid = page->findChild<CursorGrid*>(kGrid);
    if (!grid || kind < 0 || kind >= int(rightsKinds().size())) return;
    const RightsKind& k = rightsKinds()[size_t(kind)];
    const QStringList headings = rightsHeadings(k);
    QStringList fields;
    for (int i = 1; i <= headings.size(); ++i) fields << QStringLiteral("c%1").arg(i);
    auto* screen = dynamic_cast<ScreenForm*>(page->window());
    if (!screen) return;
    screen->declareCursor(kGridCursor);
    Cursor& rows = screen->session().cursor(kGridCursor);
    const QString code = PublicVariables::value(QStringLiteral("vpbc_codigolin")).toString();
    // Items that cannot be read show no rows.
    if (code.trimmed().isEmpty() || !readRights(db(), k, code, &rows)) rows = Cursor(fields);
    rows.first();
    grid->setSource(&rows);
    grid->setColumns(fields, headings, rightsWidths(int(headings.size())));
    grid->show();
}

const LinePage& page4() {
    static const LinePage p{build, rules, opened, nullptr, nullptr, clicked};
    return p;
}

}  // namespace line
