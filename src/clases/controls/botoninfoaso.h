#pragma once
// The member-information button: shows the id and name of the member whose id is in the
// box it is given (prp_nombobj). An empty box shows nothing.
#include <QPointer>
#include <QPushButton>

class QLineEdit;

class botoninfoaso : public QPushButton {
    Q_OBJECT
public:
    explicit botoninfoaso(QWidget* parent = nullptr);
    QLineEdit* prp_nombobj() const { return m_box; }
    void setPrp_nombobj(QLineEdit* box) { m_box = box; }
    // The button's click; true when a member was shown.
    bool showMember();

private:
    QPointer<QLineEdit> m_box;
};
