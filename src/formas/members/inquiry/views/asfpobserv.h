#pragma once
// asfpobserv: a text shown read-only under a title, opened by name with the text and the
// title (the credit detail's "Observaciones del Credito" shows a receipt's observation).
// edtTexto holds the text; "Salir" (cmdSalir) closes. Nothing is handed back.
#include "clases/forms/frmformsimple.h"

class QPlainTextEdit;
class QPushButton;

namespace inquiry::views {

class asfpobserv : public frmformsimple {
    Q_OBJECT
public:
    explicit asfpobserv(QWidget* parent = nullptr);

protected:
    bool load() override;

private:
    QPlainTextEdit* m_text = nullptr;
    QPushButton* m_exit = nullptr;
};

}  // namespace inquiry::views
