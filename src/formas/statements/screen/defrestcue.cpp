/*
 * Runs the main statement screen: it builds the filter and option controls from tables, fills them
 * from the database and, on "Emitir", turns their state into the values of a run. load must come
 * before init, since init picks the starting format from what load read. A format change goes
 * through formatChanged, which asks met_mediapagina which options to tick or enable. Controls are
 * found by object name or check number, so the tables, the builders and the readers must agree on
 * them. Values without a control of their own, such as the last member and the print flags, live
 * in m_state.
 */
#include "defrestcue.h"

#include "db/ServerWait.h"
#include "IssueRun.h"
#include "ScreenQuestions.h"
#include "StatementIssue.h"

#include "ScreenTables.h"

#include "clases/controls/FilterChooser.h"
#include "clases/controls/txtfechas.h"
#include "clases/forms/FillScope.h"
#include "clases/forms/FormGroup.h"
#include "db/Connection.h"
#include "formas/statements/selection/FormatOptions.h"
#include "formas/statements/selection/MemberSelection.h"
#include "formas/statements/selection/RunLists.h"
#include "formas/statements/selection/StatementHandOff.h"
#include "formas/statements/selection/StatementRates.h"
#include "services/Dialogs.h"
#include "services/ErrorLog.h"
#include "services/GlobalState.h"
#include "services/SqlErrors.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace statements {

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }
const QString kScreen = QStringLiteral("defrestcue");

// Red marks a filter button whose filter has been set, black one at rest.
void paint(QPushButton* b, bool red) { b->setStyleSheet(red ? s("color: red;") : s("color: black;")); }

// Hides a control when it loses the focus and runs `closed`.
class FocusOutHide : public QObject {
public:
    // The filter object is a child of the control it watches, so it is destroyed with it and the
    // callers need not keep the pointer from new.
    FocusOutHide(QWidget* w, std::function<void()> closed) : QObject(w), m_closed(std::move(closed)) { w->installEventFilter(this); }
    bool eventFilter(QObject* o, QEvent* e) override {
        auto* w = static_cast<QWidget*>(o);
        // The visibility test keeps m_closed from running for a control that is already hidden,
        // including a focus event that follows from the hide below.
        if (e->type() == QEvent::FocusOut && w->isVisible()) {
            w->hide();
            m_closed();
        }
        // The event is only observed; returning false lets the control handle its own loss of
        // focus.
        return false;
    }

private:
    std::function<void()> m_closed;
};

}  // namespace

defrestcue::defrestcue(QWidget* parent) : frmsimplenor(parent), m_in(Installation::current()) {
    setObjectName(kScreen);
    setWindowTitle(s("Estados de Cuenta"));
    m_group = new FormGroup(this);
    m_group->setObjectName(s("Formset0502"));
    m_comment = new asfpcomenta;
    m_progress = new asfpavance;
    m_picture = new asfpRutaImagen;
    m_identification = new asfpIdentifica;
    for (QWidget* w : std::initializer_list<QWidget*>{m_comment, m_progress, m_picture, m_identification}) m_group->addMember(w);
    // Both windows report their hiding to the same handler, which puts the main form back on top
    // after showWindow took it down.
    m_comment->onHidden = m_picture->onHidden = [this] { windowHidden(); };
    m_identification->onConfirmed = [this](const IdentificationFilter& f) { identificationConfirmed(f); };
    build();
    // The run is kept as a function that issue() calls with the collected filters and options. The
    // context is built on each call, so it carries the member reached by the previous run and the
    // identification range as it stands now.
    m_issue = [this](const SelectionFilters& f, const StatementOptions& o) {
        IssueContext ctx;
        ctx.user = globals().vpbc_codusuario;
        ctx.lastMember = m_state.vpbc_codigo;
        // Only a range has a first id; for a list, or without a filter, identificationStart stays
        // empty.
        if (m_identificationFilter.kind == IdentificationFilter::Kind::Range) ctx.identificationStart = m_identificationFilter.from;
        DialogsIssueQuestions questions([this] { txtfechas1->setFocus(); });
        ScreenQuestions runQuestions(this);
        // The progress window's "Cancelar" also ends a statement that waits on the server;
        // the run sees the same request before its next member.
        const serverwait::Interruption waitCancel([this] {
            // The click on "Cancelar" is still queued while this thread waits for the server.
            // Without processing events here, the flag read on the next line could not change
            // during the wait.
            QApplication::processEvents();
            return m_progress->cancelRequested();
        });
        // The lambda refers to locals of this function, among them the questions object and the
        // options. That holds because the gathering it makes serves this one call of issue, which
        // returns before those locals go.
        StatementIssue(db(), questions).issue(f, o, ctx, [&](const RunOptions& run) -> std::unique_ptr<StatementGathering> {
            auto gathering = std::make_unique<IssueGathering>(db(), run, o, runQuestions);
            gathering->setConfigure([this](StatementRun& r) { followRun(r, *m_progress); });
            gathering->setProgress(progressShownOn(*m_progress));
            gathering->setStatusHook([this](const QString& text) { m_progress->showStatus(text); });
            gathering->setFinished([this](const RunOutcome& r) {
                // A run that reached no member reports an empty code, and the code of the earlier
                // run is then kept for the next context.
                if (!r.lastMember.isEmpty()) m_state.vpbc_codigo = r.lastMember;
            });
            return gathering;
        });
    };
}

// Gives null for a name that was never registered. Most callers use the result directly, so a box
// name in the tables and in the code that reads it must be changed together.
QCheckBox* defrestcue::box(const QString& name) const {
    const auto it = m_boxes.find(name);
    return it != m_boxes.end() ? it->second : nullptr;
}

QComboBox* defrestcue::optionList(const QString& name) const {
    const auto it = m_optionLists.find(name);
    return it != m_optionLists.end() ? it->second : nullptr;
}

// The key is the filter's check number, not its position on the screen: chooser(2) is the list of
// letters.
FilterChooser* defrestcue::chooser(int check) const {
    const auto it = m_choosers.find(check);
    return it != m_choosers.end() ? it->second : nullptr;
}

// The three panels are filled before the button row is made. Each builder registers its boxes in
// m_boxes under their object names, and the rules and the readers find them there later.
void defrestcue::build() {
    Container1 = new QWidget(this);
    Container1->setObjectName(s("Container1"));
    auto* layout = new QHBoxLayout(Container1);
    auto* filters = new QGroupBox(s("Filtrar Por:"), Container1);
    auto* options = new QGroupBox(s("Opciones"), Container1);
    layout->addWidget(filters, 3);
    layout->addWidget(options, 2);
    buildFilters(filters);
    buildOptions(options);
    auto* delivery = new QGroupBox(s("Envío"), Container1);
    layout->addWidget(delivery, 2);
    buildDelivery(delivery);
    auto* buttons = new QHBoxLayout;
    Command1 = new QPushButton(s("Comentario"), this);
    Command1->setObjectName(s("Command1"));
    Command1->setToolTip(s("Ingresar Comentario"));
    btnBuscarImagen = new QPushButton(s("Imagen"), this);
    btnBuscarImagen->setObjectName(s("btnBuscarImagen"));
    Botonimpresora1 = new QPushButton(s("Emitir"), this);
    Botonimpresora1->setObjectName(s("Botonimpresora1"));
    auto* exit = new QPushButton(s("Salir"), this);
    exit->setObjectName(s("cmdsalir"));
    for (QPushButton* b : {Command1, btnBuscarImagen, Botonimpresora1, exit}) buttons->addWidget(b);
    auto* main = new QVBoxLayout(this);
    main->addWidget(Container1);
    main->addLayout(buttons);
    connect(Command1, &QPushButton::clicked, this, [this] {
        // The stored comment is read when the window opens, never on its activation, so
        // a typed text survives a visit to the main form.
        m_comment->loadStored(format());
        // Opened through showWindow and not show, so that the main form gives up its place on top
        // first.
        showWindow(m_comment);
    });
    connect(btnBuscarImagen, &QPushButton::clicked, this, [this] { showWindow(m_picture); });
    connect(Botonimpresora1, &QPushButton::clicked, this, &defrestcue::issue);
    connect(exit, &QPushButton::clicked, this, &QWidget::close);
}

// The rows come from the two filter tables, followed by the filters that need controls of their
// own. The lambda addBox places a box in the current row but does not advance it, so each block
// has to move row on once its last control is placed.
void defrestcue::buildFilters(QWidget* panel) {
    auto* grid = new QGridLayout(panel);
    int row = 0;
    const auto addBox = [&](const QString& name, const QString& caption) {
        auto* b = new QCheckBox(caption, panel);
        b->setObjectName(name);
        m_boxes[name] = b;
        grid->addWidget(b, row, 0);
        return b;
    };
    for (const SimpleFilter& f : simpleFilters()) {
        QCheckBox* b = addBox(QString::fromLatin1(f.name), f.caption(m_in));
        // A fixed filter is ticked and locked, so selectionFilters reads it as chosen without the
        // user having a say.
        if (f.fixed) {
            b->setChecked(true);
            b->setEnabled(false);
        }
        if (f.chooser) {
            auto* c = new FilterChooser(b, panel, QString::fromLatin1(f.button), QString::fromLatin1(f.list));
            // Registered under the check number because loadLists fills the chooser, and
            // selectionFilters reads it, by that number.
            m_choosers[f.check] = c;
            grid->addWidget(c->button(), row, 1);
            grid->addWidget(c->list(), row, 2, 1, 3);
        }
        if (f.check == 6) b->setToolTip(globals().vpbc_ctrabajo + s("(División)"));
        if (f.check == 7) b->setToolTip(s("Centro Servicio (Departamento)"));
        ++row;
    }
    for (const DateFilter& f : dateFilters()) {
        QCheckBox* b = addBox(QStringLiteral("Check%1").arg(f.check), QString::fromUtf8(f.caption));
        auto* button = new QPushButton(s("..."), panel);
        button->setObjectName(QString::fromLatin1(f.button));
        button->setFixedWidth(28);
        auto* from = new txtfechas(panel);
        from->setObjectName(QStringLiteral("txtFecA%1").arg(f.boxes));
        auto* to = new txtfechas(panel);
        to->setObjectName(QStringLiteral("txtFecB%1").arg(f.boxes));
        // The dates stay hidden until the button is pressed or, for pairs with hideWithBox, the
        // box is ticked.
        from->hide();
        to->hide();
        paint(button, false);
        grid->addWidget(button, row, 1);
        grid->addWidget(new QLabel(s("Del"), panel), row, 2);
        grid->addWidget(from, row, 3);
        grid->addWidget(to, row, 4);
        m_dates.push_back({f.check, b, button, from, to, f.hideWithBox});
        ++row;
    }
    for (const DatePair& p : m_dates) {
        // The handlers capture the pair by value. It holds the pointers to its controls, so they
        // do not depend on where m_dates keeps its elements.
        connect(p.button, &QPushButton::clicked, this, [this, p] {
            // For a pair tied to its box, the button opens nothing while the box is unticked and
            // hides dates that may still be showing.
            if (p.hideWithBox && !p.box->isChecked()) {
                p.from->hide();
                p.to->hide();
                return;
            }
            p.from->show();
            p.to->show();
            p.from->setFocus();
        });
        connect(p.box, &QCheckBox::toggled, this, [this, p](bool on) {
            if (p.hideWithBox) {
                p.from->setVisible(on);
                p.to->setVisible(on);
                if (on) p.from->setFocus();
            }
            // Unticking puts both dates back to the working date, so a range typed earlier does
            // not return when the box is ticked again.
            if (!on) {
                p.from->setDate(globals().vpbdfechahoy);
                p.to->setDate(globals().vpbdfechahoy);
                paint(p.button, false);
            }
        });
        // Only the second date closes the pair: checking after the first would judge it against an
        // end the user has not reached yet.
        connect(p.to, &QLineEdit::editingFinished, this, [this, p] { datePairClosed(p); });
    }
    // Sex, age, anchor and identification.
    QCheckBox* sex = addBox(s("Check18"), s("Sexo"));
    cmdo18 = new QPushButton(s("..."), panel);
    cmdo18->setObjectName(s("cmdo18"));
    cmdo18->setFixedWidth(28);
    cmbsexo = new QComboBox(panel);
    cmbsexo->setObjectName(s("cmbsexo"));
    // The item data, "M" or "F", is what selectionFilters passes on; the caption is for display.
    cmbsexo->addItem(s("Masculino"), s("M"));
    cmbsexo->addItem(s("Femenino"), s("F"));
    cmbsexo->hide();
    grid->addWidget(cmdo18, row, 1);
    grid->addWidget(cmbsexo, row++, 2, 1, 2);
    connect(cmdo18, &QPushButton::clicked, this, [this] {
        // The list starts again at the first entry on each opening, so leaving it untouched
        // chooses "Masculino", data "M".
        cmbsexo->setCurrentIndex(0);
        cmbsexo->show();
        cmbsexo->setFocus();
    });
    // Leaving the list counts as a choice: it is hidden, the box is ticked and the button turns
    // red, whether or not the entry was changed.
    new FocusOutHide(cmbsexo, [this, sex] {
        sex->setChecked(true);
        paint(cmdo18, true);
    });
    connect(sex, &QCheckBox::toggled, this, [this](bool on) {
        if (!on) cmbsexo->hide();
    });
    QCheckBox* age = addBox(s("Check19"), s("Edad"));
    cmdo19 = new QPushButton(s("..."), panel);
    cmdo19->setObjectName(s("cmdo19"));
    cmdo19->setFixedWidth(28);
    txtedadA12 = new QLineEdit(s("0"), panel);
    txtedadA12->setObjectName(s("txtedadA12"));
    txtedadB12 = new QLineEdit(s("0"), panel);
    txtedadB12->setObjectName(s("txtedadB12"));
    for (QLineEdit* e : {txtedadA12, txtedadB12}) {
        // The mask admits up to three digits and nothing else. A box left blank reads as 0, since
        // toInt gives 0 for an empty text.
        e->setInputMask(s("000"));
        e->hide();
    }
    grid->addWidget(cmdo19, row, 1);
    grid->addWidget(txtedadA12, row, 3);
    grid->addWidget(txtedadB12, row++, 4);
    connect(cmdo19, &QPushButton::clicked, this, [this] {
        txtedadA12->setText(s("0"));
        txtedadB12->setText(s("0"));
        txtedadA12->show();
        txtedadB12->show();
        txtedadA12->setFocus();
    });
    connect(txtedadB12, &QLineEdit::editingFinished, this, &defrestcue::agePairClosed);
    // Unticking also returns both ages to 0, so the filter does not keep an old range behind an
    // unticked box.
    connect(age, &QCheckBox::toggled, this, [this](bool on) {
        if (on) return;
        txtedadA12->hide();
        txtedadB12->hide();
        txtedadA12->setText(s("0"));
        txtedadB12->setText(s("0"));
    });
    QCheckBox* anchor = addBox(s("Check36"), s("Ancla"));
    cmdo36 = new QPushButton(s("..."), panel);
    cmdo36->setObjectName(s("cmdo36"));
    cmdo36->setFixedWidth(28);
    cmbemisiones = new QComboBox(panel);
    cmbemisiones->setObjectName(s("cmbemisiones"));
    cmbemisiones->hide();
    grid->addWidget(cmdo36, row, 1);
    grid->addWidget(cmbemisiones, row++, 2, 1, 2);
    connect(cmdo36, &QPushButton::clicked, this, [this] {
        cmbemisiones->show();
        cmbemisiones->setFocus();
    });
    // As with sex, leaving the list accepts its current entry and ticks the box.
    new FocusOutHide(cmbemisiones, [this, anchor] {
        anchor->setChecked(true);
        paint(cmdo36, true);
    });
    QCheckBox* ids = addBox(s("chkIdentificación"), s("Identificación"));
    btnFiltrarIdentificacion = new QPushButton(s("..."), panel);
    btnFiltrarIdentificacion->setObjectName(s("btnFiltrarIdentificacion"));
    btnFiltrarIdentificacion->setFixedWidth(28);
    grid->addWidget(btnFiltrarIdentificacion, row++, 1);
    connect(btnFiltrarIdentificacion, &QPushButton::clicked, this, [this] {
        // The main form is locked while the ids are entered. identificationConfirmed unlocks it,
        // so the window's "Continuar" has to reach that handler.
        setEnabled(false);
        showWindow(m_identification);
    });
    // Unticking discards the stored filter. To use identification again the user has to confirm
    // the window once more, because ticking the box alone sets no values.
    connect(ids, &QCheckBox::toggled, this, [this](bool on) {
        if (on) return;
        m_identificationFilter = {};
        paint(btnFiltrarIdentificacion, false);
    });
    // The member order.
    QCheckBox* byAnchor = addBox(s("chkordenrepo"), s("Ordenar por Ancla, Puesto y Profesión."));
    // addBox leaves row where it was, and the box of the line above fills its row alone.
    ++row;
    CmbOrdenRepo = new QComboBox(panel);
    CmbOrdenRepo->setObjectName(s("CmbOrdenRepo"));
    CmbOrdenRep2 = new QComboBox(panel);
    CmbOrdenRep2->setObjectName(s("CmbOrdenRep2"));
    grid->addWidget(new QLabel(s("Orden 1:"), panel), row, 0);
    grid->addWidget(CmbOrdenRepo, row++, 1, 1, 4);
    grid->addWidget(new QLabel(s("Orden 2:"), panel), row, 0);
    grid->addWidget(CmbOrdenRep2, row++, 1, 1, 4);
    // Ordering by anchor replaces the two order lists, so they are locked meanwhile.
    // applyFormatOptions tests the same box before it touches them.
    connect(byAnchor, &QCheckBox::toggled, this, [this](bool on) {
        CmbOrdenRepo->setEnabled(!on);
        CmbOrdenRep2->setEnabled(!on);
    });
}

// The content boxes and the lists come from tables, with their starting ticks taken from there.
// The wiring is left to optionRules at the end, once all its controls exist.
void defrestcue::buildOptions(QWidget* panel) {
    auto* grid = new QGridLayout(panel);
    int row = 0;
    grid->addWidget(new QLabel(s("Formato del Reporte:"), panel), row, 0);
    cmbFormatoReporte = new QComboBox(panel);
    cmbFormatoReporte->setObjectName(s("cmbFormatoReporte"));
    for (const StatementFormatItem& f : screenFormats(m_in)) cmbFormatoReporte->addItem(f.text, f.number);
    grid->addWidget(cmbFormatoReporte, row++, 1);
    // A format the user picks runs the change rules and the pick's own.
    connect(cmbFormatoReporte, &QComboBox::activated, this, [this] {
        formatChanged();
        pickRules();
        validationRules();
    });
    for (const ContentOption& o : contentOptions()) {
        auto* b = new QCheckBox(QString::fromUtf8(o.caption), panel);
        b->setObjectName(QString::fromLatin1(o.name));
        b->setChecked(o.ticked);
        b->setEnabled(o.enabled);
        m_boxes[b->objectName()] = b;
        grid->addWidget(b, row++, 0, 1, 2);
    }
    for (const ListOption& o : listOptions()) {
        auto* b = new QCheckBox(QString::fromUtf8(o.caption), panel);
        b->setObjectName(QString::fromLatin1(o.box));
        m_boxes[b->objectName()] = b;
        auto* list = new QComboBox(panel);
        list->setObjectName(QString::fromLatin1(o.list));
        // The list opens up when its box is ticked, through the rule set in optionRules.
        list->setEnabled(false);
        m_optionLists[list->objectName()] = list;
        grid->addWidget(b, row, 0);
        grid->addWidget(list, row++, 1);
    }
    grid->addWidget(new QLabel(s("Status del CDP:"), panel), row, 0);
    cmbcdps = new QComboBox(panel);
    cmbcdps->setObjectName(s("cmbcdps"));
    for (const auto& [text, code] : cdpStatuses()) cmbcdps->addItem(QString::fromUtf8(text), QString::fromLatin1(code));
    grid->addWidget(cmbcdps, row++, 1);
    cmbsolicitud = new QComboBox(panel);
    cmbsolicitud->setObjectName(s("cmbsolicitud"));
    for (const auto& [text, code] : requestStatuses()) cmbsolicitud->addItem(QString::fromUtf8(text), code);
    cmbsolicitud->setEnabled(false);
    // No status is shown while the list is locked. statementOptions passes 1 when nothing is
    // selected.
    cmbsolicitud->setCurrentIndex(-1);
    grid->addWidget(cmbsolicitud, row++, 1);
    txtfechas1 = new txtfechas(panel);
    txtfechas1->setObjectName(s("txtfechas1"));
    txtfechas2 = new txtfechas(panel);
    txtfechas2->setObjectName(s("txtfechas2"));
    txtfechas1->setEnabled(false);
    txtfechas2->setEnabled(false);
    grid->addWidget(txtfechas1, row, 0);
    grid->addWidget(txtfechas2, row++, 1);
    grid->addWidget(new QLabel(s("Cierre:"), panel), row, 0);
    Cmbcierre = new QComboBox(panel);
    Cmbcierre->setObjectName(s("Cmbcierre"));
    Cmbcierre->setEnabled(false);
    grid->addWidget(Cmbcierre, row++, 1);
    // Called last because it looks its boxes up by name and connects to them at once; a box not
    // yet in m_boxes would come back null.
    optionRules();
}

// The content options' own rules: run for the user's changes (a format change gives its
// own answer through met_mediapagina), save "Movimientos desde", which follows every change.
void defrestcue::optionRules() {
    // Binds a rule to a box by name through onUser, so the changes made under a FillScope do not
    // set it off.
    const auto user = [this](const char* name, std::function<void(bool)> rule) {
        onUser(box(s(name)), &QCheckBox::toggled, this, std::move(rule));
    };
    for (const ListOption& o : listOptions()) {
        QComboBox* list = optionList(QString::fromLatin1(o.list));
        QCheckBox* other = box(QString::fromLatin1(o.excludes));
        // Ticking selects the first entry, or none when the list is empty, and locks the box named
        // in excludes; unticking clears the choice and frees that box. The two can thus not both
        // be opened by the user.
        user(o.box, [list, other](bool on) {
            list->setEnabled(on);
            list->setCurrentIndex(on && list->count() > 0 ? 0 : -1);
            other->setEnabled(!on);
        });
    }
    user("Check23", [this](bool on) {
        cmbsolicitud->setEnabled(on);
        cmbsolicitud->setCurrentIndex(on ? 0 : -1);
    });
    user("Check33", [this](bool on) { m_state.vpbn_imprime = on ? 1 : 2; });
    // Coupons and the availability summary write the same field, so the box toggled last decides:
    // ticking either gives 3, and unticking either gives 0. The field cannot be worked out
    // afterwards from the two ticks.
    user("Check24", [this](bool on) { m_state.vpbc_opcion2 = on ? 3 : 0; });
    user("chkDisponibles", [this](bool on) {
        m_state.vpbc_opcion2 = on ? 3 : 0;
        availabilityRule();
    });
    user("chkDispoconge", [this](bool on) { box(s("chkDispobasico"))->setEnabled(!on); });
    user("chkDispobasico", [this](bool on) {
        // The format is tested because only 5 and 25 offer the frozen box. Without the test,
        // unticking the basic box under format 12 would enable an option that format does not
        // have.
        if (format() == 5 || format() == 25) box(s("chkDispoconge"))->setEnabled(!on);
    });
    user("chkcomentari", [this](bool on) { otherGuaranteesRule(on, false); });
    user("chkfiadores", [this](bool on) { otherGuaranteesRule(on, true); });
    connect(box(s("chkMov")), &QCheckBox::toggled, this, [this](bool on) {
        txtfechas1->setEnabled(on);
        txtfechas2->setEnabled(on);
    });
}

// "Resumen de disponibilidad" ticked offers "Solo datos básicos" for formats 5, 12, 13, 25
// and 38 and "Disponible congelado" for 5 and 25; otherwise both are unticked and disabled.
void defrestcue::availabilityRule() {
    const int f = format();
    const bool on = box(s("chkDisponibles"))->isChecked();
    QCheckBox* basic = box(s("chkDispobasico"));
    QCheckBox* frozen = box(s("chkDispoconge"));
    // With the summary ticked, format 12 enables the basic box alone and format 5 enables both.
    // With format 1, or with the summary unticked, the block below clears the two.
    const bool basicOffered = on && (f == 5 || f == 12 || f == 13 || f == 25 || f == 38);
    basic->setEnabled(basicOffered);
    frozen->setEnabled(basicOffered && (f == 5 || f == 25));
    if (!basicOffered) {
        basic->setChecked(false);
        frozen->setChecked(false);
    }
}

// "Mostrar Otras Garantías." follows "Mostrar Comentarios de Transacciones" and "Fiadores
// por operación": enabled when the box is ticked with format 1, 29, 30 or 39 (or, for the
// guarantors, whatever its value with format 36), unticked on every change.
void defrestcue::otherGuaranteesRule(bool ticked, bool anyValue) {
    const int f = format();
    // Format 36 is offered through the guarantors box even when that box has just been unticked,
    // but not through the comments box, which passes anyValue as false. Under format 29 either box
    // has to be ticked.
    const bool offered = (ticked && (f == 1 || f == 29 || f == 30 || f == 39)) || (anyValue && f == 36);
    QCheckBox* other = box(s("Check34"));
    other->setEnabled(offered);
    // The tick is cleared even where the option stays offered, so the user has to choose it again
    // after each change of the two boxes.
    other->setChecked(false);
}

void defrestcue::showWindow(QWidget* window) {
    // The main form must leave its place on top first, or it could cover the window being opened.
    // windowHidden restores it.
    setStaysOnTop(false);
    window->show();
    window->raise();
    window->activateWindow();
}

void defrestcue::windowHidden() { setStaysOnTop(true); }

// Without a selected entry the data is empty and the result is 0.
int defrestcue::format() const { return cmbFormatoReporte->currentData().toInt(); }

// The FillScope ends with the inner block, before formatChanged runs. A number that is not in the
// list clears the selection, because findData gives -1, and format() then answers 0; init checks
// the number for that reason.
void defrestcue::setFormat(int number) {
    {
        FillScope filling;
        cmbFormatoReporte->setCurrentIndex(cmbFormatoReporte->findData(number));
    }
    formatChanged();
}

// The order matters: the options are settled first, so formatChangeRules finds the boxes as the
// new format leaves them. Moving the comment limit does not touch the text.
void defrestcue::formatChanged() {
    const int f = format();
    m_comment->setLimit(f == 7 || f == 11 || f == 23 ? 500 : 250);
    applyFormatOptions();
    formatChangeRules();
}

// met_mediapagina answers with optional values: one that is set is applied, one that is absent
// leaves the control as the user had it. The fields in m_state are brought up to date here as
// well, because the rules bound with onUser stay out of these changes.
void defrestcue::applyFormatOptions() {
    const FormatDefaults defaults{m_defaultsGuarantees, m_defaultsAvailability};
    FormatOptions fo = met_mediapagina(format(), m_in, defaults);
    // The availability summary as it stands decides its two sub-options.
    QCheckBox* availability = box(s("chkDisponibles"));
    // The format's own answer wins; without one the present tick counts. If the answer says
    // nothing and the box is ticked, this is true and the two sub-options are left alone.
    const bool summaryOn = fo[FormatOption::ResumenDisponibilidad].checked.value_or(availability->isChecked());
    FillScope filling;
    for (const ContentOption& o : contentOptions()) {
        // Boxes without a linked format option do not depend on the format and are skipped.
        if (!o.option) continue;
        const OptionState& st = fo[*o.option];
        QCheckBox* b = box(QString::fromLatin1(o.name));
        // Enabling and ticking are separate answers, so a format may lock a box and still keep its
        // tick.
        if (st.enabled) b->setEnabled(*st.enabled);
        if (st.checked) b->setChecked(*st.checked);
    }
    // availabilityRule does not run under the FillScope, so the two sub-options are cleared here
    // when the summary is off.
    if (!summaryOn)
        for (const char* name : {"chkDispobasico", "chkDispoconge"}) {
            box(s(name))->setChecked(false);
            box(s(name))->setEnabled(false);
        }
    // While ordering by anchor is ticked, the lists stay locked whatever the format answers.
    if (const auto& lists = fo[FormatOption::OrderLists]; lists.enabled && !box(s("chkordenrepo"))->isChecked()) {
        CmbOrdenRepo->setEnabled(*lists.enabled);
        CmbOrdenRep2->setEnabled(*lists.enabled);
    }
    if (fo[FormatOption::StatusSolicitud].enabled) cmbsolicitud->setEnabled(*fo[FormatOption::StatusSolicitud].enabled);
    // cdpItem counts from 1 and the list from 0, so item 3 becomes index 2.
    if (fo.cdpItem) cmbcdps->setCurrentIndex(*fo.cdpItem - 1);
    m_state.vpbc_opcion2 = fo.vpbc_opcion2.value_or(m_state.vpbc_opcion2);
    // Without an answer from the format the value follows the interest box as it now stands: 1
    // when ticked, 2 when not.
    m_state.vpbn_imprime = fo.vpbn_imprime.value_or(box(s("Check33"))->isChecked() ? 1 : 2);
}

// An empty text from datePairRefusal means the pair is accepted. On a refusal the dates stay as
// typed and the focus goes back to the first; issue() makes the same check again for the ticked
// pairs.
void defrestcue::datePairClosed(const DatePair& pair) {
    const QString refusal = datePairRefusal(pair.box->text(), pair.from->date(), pair.to->date());
    if (refusal.isEmpty()) return;
    Dialogs::current().message(refusal, s("Validando..."), Dialogs::Icon::Information);
    pair.from->setFocus();
}

void defrestcue::agePairClosed() {
    // editingFinished also comes when the box loses the focus, as it may when it is hidden below.
    // The test stops a second pass over a pair already closed.
    if (!txtedadB12->isVisible()) return;
    // Equal ages are accepted: 30 to 30 closes the pair, while 30 to 20 is refused and leaves both
    // boxes open.
    if (txtedadB12->text().trimmed().toInt() < txtedadA12->text().trimmed().toInt()) {
        Dialogs::current().message(s("La Segunda Fecha no puede ser menor a la Primera"), s("Validando..."),
                                   Dialogs::Icon::Information);
        txtedadB12->setFocus();
        return;
    }
    txtedadA12->hide();
    txtedadB12->hide();
    box(s("Check19"))->setChecked(true);
    paint(cmdo19, true);
}

// Takes the confirmed filter and ends the lock set when the window was opened. An empty filter
// unticks the box and returns the button to black, so confirming with empty boxes is the same as
// removing the filter.
void defrestcue::identificationConfirmed(const IdentificationFilter& f) {
    m_identificationFilter = f;
    const bool any = f.kind != IdentificationFilter::Kind::None;
    // The filter is stored before this line; ticking the box does not alter it, while unticking
    // clears it through the box's own handler.
    box(s("chkIdentificación"))->setChecked(any);
    paint(btnFiltrarIdentificacion, any);
    setEnabled(true);
    windowHidden();
}

bool defrestcue::loadLists() {
    Connection& c = db();
    for (const SimpleFilter& f : simpleFilters()) {
        if (!f.chooser) continue;
        if (f.check == 2) {
            // The letters come from alphabet() and not from a query. They are put into a
            // one-column cursor because setRows takes its rows in that form.
            Cursor letters(QStringList{s("letra")});
            for (const QString& l : alphabet()) letters.append({Value(l)});
            chooser(2)->setRows(letters);
            continue;
        }
        Cursor rows;
        // The catalogue lists are not checked: a list that cannot be read stays empty.
        if (c.exec(QString::fromLatin1(f.sql), {}, &rows)) chooser(f.check)->setRows(rows);
        else errorlog::recordLast(kScreen, c);
    }
    for (const ListOption& o : listOptions()) {
        Cursor rows;
        QComboBox* list = optionList(QString::fromLatin1(o.list));
        // Emptied before the read, so a second load does not double the entries and a failed one
        // leaves the list empty, not stale.
        list->clear();
        if (!c.exec(QString::fromLatin1(o.sql), {}, &rows)) {
            errorlog::recordLast(kScreen, c);
            continue;
        }
        for (int r = 0; r < rows.rowCount(); ++r)
            list->addItem(rows.value(r, 0).toString().trimmed(), rows.value(r, 1).toString().trimmed());
        // A combo box selects the first entry added to it while empty. The selection is removed
        // because the box beside the list is what makes the first choice.
        list->setCurrentIndex(-1);
    }
    Cursor anchors;
    cmbemisiones->clear();
    if (c.exec(s("SELECT DISTINCT cemisiones FROM asmaestras"), {}, &anchors)) {
        QStringList codes;
        for (int r = 0; r < anchors.rowCount(); ++r) {
            // Only the last three characters count, so "AB001" and "CD001" both give "001".
            // DISTINCT compares the full values, which is why repeats are filtered again below.
            // Nulls and empty values share one blank entry.
            const QString code = anchors.value(r, 0).isNull() ? QString() : anchors.value(r, 0).toString().trimmed().right(3);
            if (!codes.contains(code)) codes << code;
        }
        for (const QString& code : codes) cmbemisiones->addItem(code, code);
    }
    return true;
}

// Reads what the screen needs before init can run. A failed list does not stop the load, but a
// failed read of the parameters does, as the starting format and its defaults depend on them.
bool defrestcue::load() {
    Connection& c = db();
    m_state.vpbdfechahoy0502 = QDate::currentDate();
    const Value now = c.scalar(s("SELECT CURRENT_TIMESTAMP"));
    // The server's date replaces the local one when it can be read; otherwise the workstation's
    // date stands.
    if (!now.isNull() && now.toDateTime().isValid()) m_state.vpbdfechahoy0502 = now.toDateTime().date();
    loadLists();
    Cursor params;
    if (!c.exec(s("SELECT crepestcta, cmuestfian, cmuesdispo, crepcorreo FROM asparamete"), {}, &params)) {
        errorlog::recordLast(kScreen, c);
        Dialogs::current().message(sqlErrorMessage(c) + s("\nInconsistencia al seleccionar el parámetro de formato de estado de"
                                                          " cuenta predeterminado"),
                                   s("Mensaje de validación"), Dialogs::Icon::Exclamation);
        return false;
    }
    // Without a parameter row the members keep the values they had and the format property stays
    // unset, which init reads as 0.
    if (!params.isEmpty()) {
        // Kept as a property of the list until init, which checks that the number is among the
        // formats offered and then selects it.
        cmbFormatoReporte->setProperty("crepestcta", params.value(0, 0).toInt());
        // Only "S" turns a default on; a blank or another letter counts as no.
        m_defaultsGuarantees = params.value(0, 1).toString().trimmed() == u"S";
        m_defaultsAvailability = params.value(0, 2).toString().trimmed() == u"S";
        m_state.crepcorreo = params.value(0, 3).toString().trimmed();
    }
    return true;
}

// Sets the starting state in an order that matters: dates first, then the format with its option
// rules, and after that the values that must stand whatever the format answered. Returns false
// when the closings or the day's rates cannot be read, with the message already shown.
bool defrestcue::init() {
    Connection& c = db();
    // Falls back to the workstation's date when no valid working date is set, so the date boxes do
    // not start empty.
    const QDate today = globals().vpbdfechahoy.isValid() ? globals().vpbdfechahoy : QDate::currentDate();
    box(s("Check33"))->setChecked(true);
    m_state.vpbn_imprime = 1;
    cargar_grupolinea(c, kScreen);
    txtfechas1->setDate(today);
    txtfechas2->setDate(today);
    txtfectipcamb->setDate(today);
    for (const DatePair& p : m_dates) {
        p.from->setDate(today);
        p.to->setDate(today);
    }
    const int byDefault = cmbFormatoReporte->property("crepestcta").toInt();
    // A stored number that this installation's list does not offer is replaced by the first format
    // of the list.
    m_defaultFormat = cmbFormatoReporte->findData(byDefault) >= 0 ? byDefault : cmbFormatoReporte->itemData(0).toInt();
    setFormat(cmbFormatoReporte->findData(byDefault) >= 0 ? byDefault : cmbFormatoReporte->itemData(0).toInt());
    const QString word = globals().vpbc_asociado.trimmed().toUpper();
    for (const QString& caption : orderCaptions(1, word)) CmbOrdenRepo->addItem(caption);
    for (const QString& caption : orderCaptions(2, word)) CmbOrdenRep2->addItem(caption);
    CmbOrdenRepo->setCurrentIndex(0);
    CmbOrdenRep2->setCurrentIndex(0);
    // Set after setFormat, so the third status stands when the screen opens even if the format
    // asked for another one.
    cmbcdps->setCurrentIndex(2);
    Cursor protocol;
    // A failure here is told, but the start goes on with usesMapi as it was.
    if (!c.exec(s("SELECT cusamapi FROM geparamgen"), {}, &protocol)) {
        errorlog::recordLast(kScreen, c);
        Dialogs::current().message(s("Inconsistencia al seleccionar el Protocolo de Correo"), s("Mensaje"), Dialogs::Icon::Stop);
    } else {
        m_state.usesMapi = !protocol.isEmpty() && protocol.value(0, 0).toString().trimmed() == u"S";
    }
    box(s("ChkPensiones"))->setEnabled(true);
    box(s("ChkPensiones"))->setChecked(false);
    Cursor comment;
    // setText does not apply the typing limit, so the joined text is kept whole, up to both
    // columns. Opening the comment window replaces it through loadStored, which takes the format
    // into account.
    if (c.exec(s("SELECT ccomentari, ccomentar2 FROM asparamete"), {}, &comment) && !comment.isEmpty())
        m_comment->setText(comment.value(0, 0).toString().trimmed() + comment.value(0, 1).toString().trimmed());
    if (m_in.isClient({"0016"})) box(s("ChkSalvar"))->show();
    // Ticked after setFormat, because the format's answer could otherwise undo it.
    if (m_in.isClient({"0223"})) box(s("Check31"))->setChecked(true);
    m_state.prp_fun_cobros_getdfechainiper = m_in.hasProcedure(s("Fun_Cobros_Getdfechainiper")) ? s("S") : s("N");

    // What the form set's start adds: the closings and the day's rates.
    const auto closings = met_llenacierre(c, {}, kScreen);
    // Only a failed read stops the start; an empty set of closings is accepted and leaves the list
    // blank.
    if (!closings) {
        Dialogs::current().message(s("Inconsistencia al seleccionar las fechas de cierre"), s("Mensaje del sistema"),
                                   Dialogs::Icon::Stop);
        return false;
    }
    m_state.curcierre = *closings;
    // The date itself is kept as item data, so statementOptions reads a QDate and does not parse
    // the shown text.
    for (const QDate& d : m_state.curcierre) Cmbcierre->addItem(d.toString(s("dd/MM/yyyy")), d);
    m_state.mensajes.clear();
    StatementRates rates(c, RateColumn::Buying, kScreen);
    const std::optional<Cursor> dayRates = rates.dayRates(today);
    if (!dayRates) {
        Dialogs::current().message(s("Existe un problema consultando los tipos de cambio"), s("Mensajes del sistema"),
                                   Dialogs::Icon::Stop);
        return false;
    }
    // Stored only after a successful read. A failure returns above and leaves m_rates as it was.
    m_rates = *dayRates;
    if (m_in.isClient({"0210"})) box(s("Checkmensaje"))->show();
    if (m_in.isClient({"0164"})) box(s("Check31"))->setChecked(true);
    return true;
}

// Copies the controls into plain values and checks nothing. Several values are copied even when
// their box is unticked, so whoever reads them has to look at the matching flag first.
SelectionFilters defrestcue::selectionFilters() const {
    SelectionFilters f;
    for (const SimpleFilter& sf : simpleFilters()) {
        // Check numbers outside the column range have no ColumnChoice. The subdepartment is
        // therefore read further down, by its own name and key.
        if (sf.check < 1 || sf.check > kSelectionColumns) continue;
        ColumnChoice& col = f.column(sf.check);
        col.checked = box(QString::fromLatin1(sf.name))->isChecked();
        // Filter 2 holds letters and not codes; they go to f.letters after the loop.
        if (sf.chooser && sf.check != 2) col.codes = chooser(sf.check)->chosenCodes();
    }
    f.letters = chooser(2)->chosenCodes();
    for (const DatePair& p : m_dates) {
        ColumnChoice& col = f.column(p.check);
        col.checked = p.box->isChecked();
        col.from = p.from->date();
        col.to = p.to->date();
    }
    f.column(18).checked = box(s("Check18"))->isChecked();
    // Unlike the dates, the sex is left empty unless its box is ticked.
    f.sex = f.column(18).checked ? cmbsexo->currentData().toString() : QString();
    f.column(19).checked = box(s("Check19"))->isChecked();
    f.ageFrom = txtedadA12->text().trimmed().toInt();
    f.ageTo = txtedadB12->text().trimmed().toInt();
    f.subdepartment = box(s("chksubd"))->isChecked();
    f.subdepartments = chooser(kSubdepartment)->chosenCodes();
    f.onlyWithMail = box(s("chkEnvio"))->isChecked();
    f.onlyWithoutMail = box(s("chkenviosincorreo"))->isChecked();
    f.anchor = box(s("Check36"))->isChecked();
    f.anchorCode = cmbemisiones->currentIndex() >= 0 ? cmbemisiones->currentData().toString() : QString();
    f.orderByAnchor = box(s("chkordenrepo"))->isChecked();
    // Positions are passed counting from 1, so the first entry gives 1 and a list without a
    // selection gives 0.
    f.order1 = CmbOrdenRepo->currentIndex() + 1;
    f.order2 = CmbOrdenRep2->currentIndex() + 1;
    f.format = format();
    // The stored filter counts only while its box is ticked; otherwise f.identification keeps its
    // default.
    if (box(s("chkIdentificación"))->isChecked()) f.identification = m_identificationFilter;
    f.comment = m_comment->text();
    return f;
}

// Gathers the run's choices from boxes, lists and m_state. r and sc are references into o, so
// filling them fills the result; boxes are looked up by name, and a name missing from m_boxes
// would fail at the first read.
StatementOptions defrestcue::statementOptions() const {
    StatementOptions o;
    RunOptions& r = o.run;
    r.installation = m_in;
    r.format = format();
    r.workingDate = globals().vpbdfechahoy.isValid() ? globals().vpbdfechahoy : QDate::currentDate();
    r.serverDate = m_state.vpbdfechahoy0502;
    r.memberWord = globals().vpbc_asociado;
    r.comment = m_comment->text().trimmed();
    const auto on = [this](const char* name) { return box(s(name))->isChecked(); };
    r.signature = on("ChkFirma");
    SectionChoices& sc = r.sections;
    sc.vpbc_opcion = on("chkMov") ? 1 : 2;
    sc.movementsFrom = txtfechas1->date();
    sc.movementsTo = txtfechas2->date();
    sc.beneficiaries = on("Check32");
    sc.bankAccounts = on("ChKCueBanc");
    sc.requests = on("Check23");
    // With no status selected the value is 1, not an invalid one.
    sc.requestStatus = cmbsolicitud->currentIndex() >= 0 ? cmbsolicitud->currentData().toInt() : 1;
    sc.cdpStatus = cmbcdps->currentData().toString();
    sc.coupons = on("Check24");
    sc.history = on("Check35");
    // The closing is given only with the history; a null date tells the sections that none was
    // chosen, even if the list has a current entry.
    sc.closing = sc.history ? Cmbcierre->currentData().toDate() : QDate();
    sc.guarantees = on("Check31");
    sc.projections = on("Chkproyetransi");
    // Gives the code only when the box is ticked and an entry is selected. An empty text covers
    // both an unticked box and a list that could not be filled.
    const auto chosen = [&](const char* boxName, const char* listName) {
        QComboBox* list = optionList(s(listName));
        return on(boxName) && list->currentIndex() >= 0 ? list->currentData().toString() : QString();
    };
    sc.product = chosen("Check25", "cmbproducto");
    sc.productGroup = chosen("Check26", "cmbgrupo");
    sc.line = chosen("Check27", "cmblineas");
    sc.lineGroup = chosen("Check30", "cmbgrupo2");
    sc.positiveBalance = on("Check29");
    sc.nonZeroProducts = on("Check28");
    sc.nonAccumulating = on("chkprodnocuot");
    sc.localCurrency = on("chklmonedacal");
    sc.rateChangeNotices = on("chkcambiotasa");
    sc.productCharges = on("ChkAplCargos");
    sc.availability = on("chkDisponibles");
    sc.frozenAvailability = on("chkDispoconge");
    // Both values come from m_state and not from the boxes: a format may set them directly, and
    // vpbc_opcion2 depends on which box was toggled last.
    o.vpbn_imprime = m_state.vpbn_imprime;
    o.vpbc_opcion2 = m_state.vpbc_opcion2;
    o.picturePath = m_picture->path();
    o.guarantorsPerLoan = on("chkfiadores");
    o.otherGuarantees = on("Check34");
    o.basicAvailability = on("chkDispobasico");
    o.benefits = on("chkBenef");
    o.pensions = on("ChkPensiones");
    o.transactionComments = on("chkcomentari");
    o.email = on("chkEnvio");
    o.smtp = optSmtp->isChecked();
    o.saveToDisk = on("ChkSalvar");
    o.lockAttachment = on("chkbloquearch");
    o.withoutEmail = on("chkenviosincorreo");
    o.printingHouse = on("chkenviamoore");
    o.capacityOnly = on("Checkenvio1");
    o.message = on("Checkmensaje");
    o.location = on("chkImprimirUbicacion");
    o.differentCurrencies = on("Chkdifmonedas");
    o.rateDate = txtfectipcamb->date();
    sc.fromPreviousClosing = on("chkEmiteCierr");
    // The run carries its own copies of these two choices, so they can be taken only after
    // o.location and o.email are set.
    r.printLocation = o.location;
    r.emailOnly = o.email;
    return o;
}

// Pairs whose box is unticked are not checked, since their dates do not filter. The first refusal
// ends the attempt, and the options are collected only once the ticked pairs have passed.
void defrestcue::issue() {
    const SelectionFilters f = selectionFilters();
    // An inverted date pair is refused before anything is read.
    for (const DatePair& p : m_dates)
        if (p.box->isChecked()) {
            const QString refusal = datePairRefusal(p.box->text(), p.from->date(), p.to->date());
            if (!refusal.isEmpty()) {
                Dialogs::current().message(refusal, s("Validando..."), Dialogs::Icon::Information);
                return;
            }
        }
    if (m_issue) m_issue(f, statementOptions());
}

}  // namespace statements
