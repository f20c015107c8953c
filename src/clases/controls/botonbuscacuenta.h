#pragma once
// The account search button. Its click first emits beforeSearch() (where a screen sets
// filtro_cuenta for this search), then opens the account look-up (frmbuscuen) over
// cocatalogo with that condition; an accepted account goes into objeto_referencia, its
// description into objeto_descripcion, and accountChosen() is emitted. Values are
// written by code: the boxes emit no userChanged(). A missing chart is shown as a
// message.
#include "db/Value.h"

#include <QPointer>
#include <QPushButton>

#include <functional>

class QLineEdit;

class botonbuscacuenta : public QPushButton {
    Q_OBJECT
public:
    explicit botonbuscacuenta(QWidget* parent = nullptr);

    QPointer<QLineEdit> objeto_referencia;
    QPointer<QLineEdit> objeto_descripcion;
    // A condition on cocatalogo written by code, with '?' for any value it needs.
    QString filtro_cuenta = QStringLiteral("cauxiliarc = 'S'");
    Params filtro_params;

    // The class's own click (screens also call it when a typed account is not found):
    // true when an account was chosen.
    bool buscar();
    // A screen with an account look-up window of its own: the click (after beforeSearch())
    // runs `open` instead of the class's look-up; an empty function restores it.
    void setLookup(std::function<void()> open) { m_lookup = std::move(open); }
    // The usual check when the box is left: an account typed that is not a posting
    // account of the chart opens the search so that the user picks one. Nothing typed
    // opens nothing.
    void searchUnlessPosting();

signals:
    void beforeSearch();
    void accountChosen(const QString& account, const QString& description);

private:
    std::function<void()> m_lookup;
};
