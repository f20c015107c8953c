/*
 * Builds the common layout, shared session and print preparation for screens that edit one bank
 * document with its ledger lines. The steps depend on each other: buildFrame() creates the
 * controls and the empty place for the lines, joinGroup() moves the screen onto the form group's
 * session, and placeLines() later fills that place. The line cursor is looked up by name in the
 * current session at each call, so the same call reads the group's cursor once the group is
 * joined. Printing takes its header from the maintenance group's row and its accounts from that
 * line cursor.
 */
#include "BankDocumentFrame.h"

#include "clases/controls/txttexcarc.h"
#include "clases/forms/FormGroup.h"
#include "clases/maintenance/cmgmantedetalle.h"
#include "formas/banks/lines/BankLinesPanel.h"
#include "formas/banks/movements/FrmInforma.h"
#include "services/Dialogs.h"
#include "services/GlobalState.h"

#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace bankdocs {

BankDocumentFrame::BankDocumentFrame(QWidget* parent) : frmsimplenor(parent), m_in(Installation::current()) {}

BankDocumentFrame::~BankDocumentFrame() = default;

// Fetched anew at each call and not stored, because joinGroup() changes the session. A reference
// taken before that call would belong to the earlier session.
Cursor& BankDocumentFrame::lines() { return session().cursor(QStringLiteral("CurDetAsie")); }

// The button's own state holds the answer, so code that enables or disables CmdAnuMovi also
// decides what callers see here.
bool BankDocumentFrame::annulEnabled() const { return CmdAnuMovi->isEnabled(); }

void BankDocumentFrame::buildFrame(const FrameSpec& spec) {
    auto* header = new QWidget(this);
    m_form.add(new FieldPanel(header, spec.header, 2));
    // The two lookups by name are used without a test, so the header fields given by the screen
    // must include TxtNomBene and EdtDesMovi with these control types.
    m_form.get<txttexcarc>(QStringLiteral("TxtNomBene"))->setMaxLength(50);
    m_form.get<QPlainTextEdit>(QStringLiteral("EdtDesMovi"))->setMaximumHeight(60);

    fraSaldos = new QGroupBox(this);
    fraSaldos->setObjectName(QStringLiteral("fraSaldos"));
    m_form.add(new FieldPanel(fraSaldos, spec.balances));

    // The side column: the screen's markers, the annul group, the information button.
    auto* side = new QWidget(this);
    // Called while the side column has no layout yet. The widgets are only collected here and are
    // laid out below in vector order, with the annul group and information button appended last.
    std::vector<QWidget*> column = spec.markers(side);
    OmGEscOpci = new QGroupBox(side);
    OmGEscOpci->setObjectName(QStringLiteral("OmGEscOpci"));
    OmGEscOpci->setLayout(new QHBoxLayout);
    CmdAnuMovi = new QPushButton(QStringLiteral("A&nular"), OmGEscOpci);
    CmdAnuMovi->setObjectName(QStringLiteral("CmdAnuMovi"));
    CmdAnuMovi->setToolTip(QStringLiteral("Anular Movimiento Bancario"));
    OmGEscOpci->layout()->addWidget(CmdAnuMovi);
    CmdConsult = new QPushButton(QStringLiteral("&Información"), side);
    CmdConsult->setObjectName(QStringLiteral("CmdConsult"));
    CmdConsult->setToolTip(QStringLiteral("Información General del Movimiento"));
    column.push_back(OmGEscOpci);
    column.push_back(CmdConsult);
    auto* box = new QVBoxLayout(side);
    box->setContentsMargins(0, 0, 0, 0);
    for (QWidget* w : column) box->addWidget(w);

    // The lines' grids and totals take this place once the settings they need are read.
    m_linesSlot = new QVBoxLayout;

    m_grp = new cmgmantedetalle(this);
    m_grp->setObjectName(QStringLiteral("Cmgmantedetalle1"));
    // This object is itself the callback receiver, so the maintenance group's actions arrive at
    // the overrides of the derived screen.
    m_grp->setCallbacks(this);

    auto* top = new QHBoxLayout;
    // Header and side column share spare width three to one.
    top->addWidget(header, 3);
    auto* right = new QVBoxLayout;
    right->addWidget(fraSaldos);
    right->addWidget(side);
    right->addStretch();
    top->addLayout(right, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    // The only row with a stretch factor, so the lines' grids take the extra height when the
    // window grows.
    layout->addLayout(m_linesSlot, 1);
    layout->addWidget(m_grp);
    resize(spec.size);

    // Keyboard order: the header, then the balances; Tab enters an option group in place.
    m_lastHeaderWidget = m_form.chainTabOrder(QList<QWidget*>{}, OptionGroupsInOrder::Entered);
}

// The group and the information form exist before makeAnnulment runs, so the function may already
// use m_group and m_informa. The session is switched last, once both forms are members.
QWidget* BankDocumentFrame::joinGroup(const std::function<QWidget*()>& makeAnnulment) {
    m_group = new FormGroup(this);
    m_informa = new FrmInforma;
    m_group->addMember(m_informa);
    QWidget* annulment = makeAnnulment();
    m_group->addMember(annulment);
    useSession(&m_group->session());
    return annulment;
}

// Needs buildFrame() to have run, since the slot is null until then.
void BankDocumentFrame::placeLines(BankLinesPanel* panel, LinesOrder order) {
    m_linesPanel = panel;
    m_linesSlot->addWidget(panel);
    // Links the last header widget straight to the local grid. With Appended, or when the header
    // gave no widget, the order that results from creation stays as it is.
    if (order == LinesOrder::AfterHeader && m_lastHeaderWidget) setTabOrder(m_lastHeaderWidget, panel->localGrid());
}

// Asks first and reads afterwards, so a cancelled print costs no query. The caller may use the
// outputs only when this returns true: `detail` is already set when gathering the data fails.
bool BankDocumentFrame::preparePrint(const QString& accountMask, bool* detail, movements::PrintData* data) {
    const Cursor& h = m_grp->row();
    if (h.isEmpty()) return false;
    const int answer = Dialogs::current().show({QStringLiteral("Desea imprimir el detalle de cada línea del Movimiento"),
                                                QStringLiteral("Mensaje de Impresión"), Dialogs::Icon::Question,
                                                Dialogs::YesNoCancel, Dialogs::No});
    // Cancel is neither Yes nor No and ends the print without a message. No still prints, only
    // without each line's detail.
    if (answer != Dialogs::Yes && answer != Dialogs::No) return false;
    *detail = answer == Dialogs::Yes;
    // Pairs each line's account with its description from the screen, in row order, so the print
    // uses the lines as they are shown.
    std::vector<movements::GridAccount> grid;
    const Cursor& l = lines();
    for (int r = 0; r < l.rowCount(); ++r)
        grid.push_back({l.value(r, QStringLiteral("ccuentacon")).toString(), l.value(r, QStringLiteral("cdescripci")).toString()});
    QString error;
    if (!movements::MovementPrint(db(), m_in, accountMask).gather(h, grid, data, &error)) {
        Dialogs::current().message(error, QStringLiteral("Mensaje del sistema"), Dialogs::Icon::Stop);
        return false;
    }
    return true;
}

// The frame gets its layout here because markerLabel() adds its label through in->layout() without
// testing it; a frame made elsewhere needs a layout of its own.
QFrame* BankDocumentFrame::markerFrame(QWidget* parent, const char* name) {
    auto* f = new QFrame(parent);
    f->setObjectName(QString::fromLatin1(name));
    f->setFrameShape(QFrame::StyledPanel);
    f->setLayout(new QHBoxLayout);
    f->layout()->setContentsMargins(4, 2, 4, 2);
    return f;
}

// Given a frame, the label becomes its child, joins its row and `parent` is ignored. With a null
// frame it is only created on `parent`, and the caller has to place it in a layout.
QLabel* BankDocumentFrame::markerLabel(QFrame* in, const char* name, QWidget* parent) {
    auto* l = new QLabel(in ? static_cast<QWidget*>(in) : parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setAlignment(Qt::AlignCenter);
    if (in) in->layout()->addWidget(l);
    return l;
}

}  // namespace bankdocs
