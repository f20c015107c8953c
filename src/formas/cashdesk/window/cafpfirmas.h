#pragma once
// cafpfirmas: the signature on file of the member (mode 1) or of a person the member
// authorised to withdraw (mode 2), stretched over a modal window without a title bar, so
// the cashier can compare it with the person at the counter. Opened by the cashier
// window's signature button with (member id, authorised person's id, mode). Esc closes
// it; F10 or a double click switches between normal size and maximised.
#include "clases/forms/frmformsimple.h"

class QLabel;

// The path of the signature picture; false when the statement failed.
class Connection;
bool signaturePath(Connection& c, const QString& memberId, const QString& authorisedId, int mode, QString* path);

class cafpfirmas : public frmformsimple {
    Q_OBJECT
public:
    explicit cafpfirmas(QWidget* parent = nullptr);
    static QString notFoundMessage();   // "No fue posible encontrar la firma del asociado"
    void toggleSize();

protected:
    bool load() override;
    void keyPressEvent(QKeyEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    QLabel* m_image = nullptr;
};
