#include "frmtraspasa.h"

#include "formas/credit/catalogues/CreditCatalogue.h"

#include "clases/controls/PictureButton.h"
#include "clases/grid/CursorGrid.h"
#include "services/GlobalState.h"
#include "services/Runners.h"
#include "services/SqlErrors.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

CursorGrid* chargesGrid(QWidget* parent, const char* name, Cursor* rows) {
    auto* g = new CursorGrid(parent);
    g->setObjectName(QString::fromLatin1(name));
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSource(rows);
    g->setColumns(ActionCharges::columns(), {QStringLiteral("Código"), QStringLiteral("Detalle"), QStringLiteral("Suma")},
                  {60, 220, 45});
    g->rows()->setAlignment(QStringLiteral("ctipoperad"), Qt::AlignHCenter);
    return g;
}

}  // namespace

frmtraspasa::frmtraspasa(QWidget* parent) : frmformsimple(parent) {
    setObjectName(QStringLiteral("frmtraspasa"));
    setWindowTitle(QStringLiteral("Cargos por gestiones"));
    setKeepsOwnCaption(true);
    grddisponibles = chargesGrid(this, "grddisponibles", &m_charges.available());
    grdasignados = chargesGrid(this, "grdasignados", &m_charges.assigned());
    auto* addOneButton = pictureButton(this, QStringLiteral("cmdagregauno"),
                                       QStyle::SP_ArrowRight, QStringLiteral("Agregar"));
    auto* removeOneButton = pictureButton(this, QStringLiteral("cmdquitauno"),
                                          QStyle::SP_ArrowLeft, QStringLiteral("Quitar"));
    auto* addAllButton = pictureButton(this, QStringLiteral("cmdagregatodos"),
                                       QStyle::SP_MediaSeekForward, QStringLiteral("Agregar todos"));
    auto* removeAllButton = pictureButton(this, QStringLiteral("cmdquitatodos"),
                                          QStyle::SP_MediaSeekBackward, QStringLiteral("Quitar todos"));
    auto* exitButton = pictureButton(this, QStringLiteral("cmdsalir"),
                                     QStyle::SP_DialogCloseButton, QStringLiteral("Salir"));
    auto* buttons = new QVBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {addOneButton, removeOneButton, addAllButton, removeAllButton}) buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(exitButton);
    auto* layout = new QGridLayout(this);
    layout->addWidget(grddisponibles, 0, 0);
    layout->addLayout(buttons, 0, 1);
    layout->addWidget(grdasignados, 0, 2);
    resize(780, 360);
    connect(addOneButton, &QPushButton::clicked, this, [this] { addOne(); });
    connect(removeOneButton, &QPushButton::clicked, this, [this] { removeOne(); });
    connect(addAllButton, &QPushButton::clicked, this, [this] { addAll(); });
    connect(removeAllButton, &QPushButton::clicked, this, [this] { removeAll(); });
    connect(exitButton, &QPushButton::clicked, this, [this] { closeAsked(); });
}

bool frmtraspasa::met_actucargos(const QString& action) {
    const ActionCharges::Loaded loaded = m_charges.load(db(), action);
    refresh();
    if (loaded == ActionCharges::Loaded::Nothing) {
        Dialogs::current().message(QStringLiteral("Inconsistencia en la consulta SQL"), credit::kSystemTitle,
                                   Dialogs::Icon::Stop);
        return false;
    }
    if (loaded == ActionCharges::Loaded::ActionOnly) {
        prc_menerrorsql();
        m_charges.clear();
        refresh();
        return false;
    }
    return true;
}

void frmtraspasa::refresh() {
    grddisponibles->refresh();
    grdasignados->refresh();
}

void frmtraspasa::addOne() {
    m_charges.add(m_charges.available().isEmpty() ? -1 : grddisponibles->currentRow());
    refresh();
}

void frmtraspasa::removeOne() {
    m_charges.remove(m_charges.assigned().isEmpty() ? -1 : grdasignados->currentRow());
    refresh();
}

void frmtraspasa::addAll() {
    m_charges.addAll();
    refresh();
}

void frmtraspasa::removeAll() {
    m_charges.removeAll();
    refresh();
}

void frmtraspasa::closeAsked() {
    Dialogs& d = Dialogs::current();
    if (d.question(QStringLiteral("Está seguro de procesar los datos"), credit::kSystemTitle, Dialogs::OkCancel,
                   Dialogs::Cancel, Dialogs::Icon::Question)) {
        QString error;
        if (!m_charges.replace(db(), &error)) {
            d.message(sqlErrorMessage(error), credit::kSystemTitle, Dialogs::Icon::Stop);
            return;
        }
    }
    discard();
}

void frmtraspasa::discard() {
    m_charges.clear();
    refresh();
    hide();
}

void frmtraspasa::closeEvent(QCloseEvent* e) {
    if (!isVisible()) {
        frmformsimple::closeEvent(e);
        return;
    }
    e->ignore();
    closeAsked();
}
