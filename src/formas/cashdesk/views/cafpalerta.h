#pragma once
// cafpalerta ("Alerta de transacciones"): the line being saved is one the server reports as
// large. Opened modally over the cashier window with the member id, the client name, the
// document, the amount text, the date and time and the user; it shows them and asks
// whether to go on. Its property lcresultado is 1 when the cashier goes on ("Continuar",
// cmdContinuar) and 0 when the cashier gives the line up ("Cancelar", cmdCancelar, or
// Escape), which the line's save reads after it closes.
#include "clases/forms/frmformsimple.h"

class QLabel;
class QPushButton;

namespace cashdesk::views {

class cafpalerta : public frmformsimple {
    Q_OBJECT
    Q_PROPERTY(int lcresultado READ lcresultado)
public:
    explicit cafpalerta(QWidget* parent = nullptr);
    int lcresultado() const { return m_result; }

protected:
    bool load() override;

private:
    void answer(int result);
    int m_result = 0;
    QLabel* m_text = nullptr;
    QPushButton *m_go = nullptr, *m_stop = nullptr;
};

}  // namespace cashdesk::views
