#pragma once
// A small modal box of two entries with Aceptar/Cancelar: the sign-in (user and masked
// password) and the first run's new password (masked, twice).
#include <QDialog>

class QLineEdit;

class CredentialsDialog : public QDialog {
    Q_OBJECT
public:
    struct Field {
        QString objectName;
        QString label;
        bool masked = false;
    };
    CredentialsDialog(const QString& title, const QString& intro, const Field& first, const Field& second,
                      QWidget* parent = nullptr);

    QString first() const;
    QString second() const;
    void setFirst(const QString& text);

private:
    QLineEdit* m_first = nullptr;
    QLineEdit* m_second = nullptr;
};
