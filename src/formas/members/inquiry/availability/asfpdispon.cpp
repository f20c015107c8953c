/*
 * Shows the credit available to the member of the inquiry, for one line or for all of them.
 * Opening it finds or makes two views in the inquiry's form group and loads the lines on offer;
 * after that each button runs a calculation over the group's session and shows the matching view.
 * The calculation, the views and this form work on the same session cursors, so the lines must be
 * loaded before one can be shown. The views are children of the inquiry's widget, not of this
 * form.
 */
#include "asfpdispon.h"

#include "AvailabilityViews.h"
#include "InquiryMemberForms.h"
#include "clases/forms/FormGroup.h"
#include "clases/grid/CursorGrid.h"
#include "services/Dialogs.h"
#include "services/GlobalState.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace availability;

const QString asfpdispon::kNoMember =
    QString::fromUtf8("El disponible de créditos se consulta desde la consulta de asociados, con un asociado en pantalla.");

namespace {

QLineEdit* shownBox(QWidget* parent, const char* name, int width) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    box->setMinimumWidth(width);
    return box;
}

}  // namespace

asfpdispon::asfpdispon(QWidget* parent) : frmsimplenor(parent) {
    setObjectName(QStringLiteral("asfpdispon"));
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Asociado:"), this), 0, 0);
    layout->addWidget(shownBox(this, "txtcidasociad", 120), 0, 1);
    layout->addWidget(shownBox(this, "txtcnombreaso", 300), 0, 2, 1, 2);
    auto* one = new QPushButton(QString::fromUtf8("Disponible por &línea"), this);
    one->setObjectName(QStringLiteral("cmdporlinea"));
    one->setToolTip(QString::fromUtf8("Disponible de crédito de una línea, con sus ahorros, créditos y capacidad de pago"));
    auto* all = new QPushButton(QString::fromUtf8("&Todas las líneas"), this);
    all->setObjectName(QStringLiteral("cmdtodaslineas"));
    all->setToolTip(QString::fromUtf8("Disponible de crédito de cada línea"));
    auto* exit = new QPushButton(QStringLiteral("Salir"), this);
    exit->setObjectName(QStringLiteral("cmdsalir"));
    exit->setToolTip(QStringLiteral("Salir"));
    layout->addWidget(one, 1, 1);
    layout->addWidget(all, 1, 2);
    layout->addWidget(exit, 1, 3);
    connect(one, &QPushButton::clicked, this, [this] {
        // With no line picked the code is empty, and showLine answers that with its message.
        if (m_one) showLine(m_one->lines()->currentData().toString());
    });
    connect(all, &QPushButton::clicked, this, [this] { showAllLines(); });
    connect(exit, &QPushButton::clicked, this, &QWidget::close);
}

bool asfpdispon::init() {
    m_memberId = arguments().value(0).trimmed();
    m_main = dynamic_cast<inquiry::FormsInquiry*>(caller());
    // m_main is a plain pointer and would dangle once the inquiry is destroyed. This guarded
    // pointer to the same widget turns null then, so it is the one to test before m_main is used.
    m_mainWidget = m_main ? caller() : nullptr;
    if (m_memberId.isEmpty() || !m_mainWidget) {
        Dialogs::current().message(kNoMember, QStringLiteral("Mensaje del sistema"), Dialogs::Icon::Information);
        return false;
    }
    // The views are members of the inquiry's form group, made the first time.
    FormGroup* group = m_main->group();
    m_one = inquiry::groupMember<frmdispocredi>(group, QStringLiteral("frmdispocredi"));
    if (!m_one) {
        m_one = new frmdispocredi(m_main->widget());
        group->addMember(m_one);
    }
    m_all = inquiry::groupMember<frmtodasdispo>(group, QStringLiteral("frmtodasdispo"));
    if (!m_all) {
        m_all = new frmtodasdispo(m_main->widget());
        group->addMember(m_all);
    }
    // The view can outlive this form, so this form is given as the context: the connection ends
    // when the form is destroyed.
    connect(m_one, &frmdispocredi::lineChosen, this, [this](const QString& code) { showLine(code); });

    const Cursor& shown = group->session().cursor(QStringLiteral("curasociado"));
    findChild<QLineEdit*>(QStringLiteral("txtcidasociad"))->setText(m_memberId);
    findChild<QLineEdit*>(QStringLiteral("txtcnombreaso"))
        ->setText(shown.isEmpty() ? QString() : shown.value(0, QStringLiteral("cnombreaso")).toString().trimmed());
    if (!calculator().loadLines()) return false;
    m_one->fillLines(group->session().cursor(kLines));
    return true;
}

// Made anew for each call, so vpbdfechahoy is read at that moment and not when the form was
// opened.
CreditAvailability asfpdispon::calculator() { return CreditAvailability(db(), m_main->group()->session(), globals().vpbdfechahoy); }

CreditAvailability::Member asfpdispon::member() const {
    const Cursor& shown = m_main->group()->session().cursor(QStringLiteral("curasociado"));
    // With no row in curasociado the gross salary keeps its default; the id and the entry date are
    // given all the same.
    CreditAvailability::Member m{m_memberId, {}, m_main->entryDate()};
    if (!shown.isEmpty()) m.grossSalary = shown.value(0, QStringLiteral("nsalarioas")).toDecimal();
    return m;
}

void asfpdispon::showLine(const QString& code) {
    if (!m_mainWidget || !m_one) return;
    Cursor& lines = m_main->group()->session().cursor(kLines);
    // An empty code and one that is not among the loaded lines get the same message, and the view
    // keeps what it showed.
    if (code.isEmpty() || !lines.locate(QStringLiteral("ccodigolin"), code)) {
        Dialogs::current().message(QString::fromUtf8("No hay líneas de crédito para consultar"), QStringLiteral("Mensaje del sistema"),
                                   Dialogs::Icon::Information);
        return;
    }
    m_one->fillLines(lines, code);
    const OneLineFigures f = calculator().met_calcudispo(member(), code);
    m_one->showFigures(f);
    // The figures are shown whatever the outcome, but the grids are set up only after a
    // calculation that completed.
    if (f.completed) met_cuadragridsdispo(QStringLiteral("1"), m_main->group()->session(), m_one, m_all);
    // A view that is already open is neither raised nor given the focus again, so a user who picks
    // line after line inside it stays where he is.
    if (!m_one->isVisible()) {
        m_one->show();
        m_one->raise();
        m_one->activateWindow();
        m_one->lines()->setFocus();
    }
}

void asfpdispon::showAllLines() {
    if (!m_mainWidget || !m_all) return;
    // A calculation that fails ends here, before either view is touched.
    if (!calculator().met_traetodasdispo(member())) return;
    met_cuadragridsdispo(QStringLiteral("2"), m_main->group()->session(), m_one, m_all);
    m_all->show();
    m_all->raise();
    m_all->activateWindow();
    m_all->grid()->setFocus();
}
