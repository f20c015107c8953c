#pragma once
// The about box: the product's name and edition on a background per edition code, a
// link to the maker's web page and the exit image, its only way out. It has no title bar
// and stays centred and on top. Leaving through the exit image asks the exit
// confirmation, writes audit action "7", closes the box and emits exited(); the main
// window then ends the application.
#include "clases/forms/frmsimplenor.h"

class ExitImage;
class QLabel;

class acercade : public frmsimplenor {
    Q_OBJECT
public:
    static QString caption() { return QStringLiteral("Acerca de Velnor Plenar"); }
    // The maker's web page behind the link: a neutral placeholder until the real address
    // is known.
    static QString webAddress() { return QStringLiteral("https://www.example.com/"); }

    explicit acercade(QWidget* parent = nullptr);

    ExitImage* exitImage() const { return m_exit; }
    QLabel* link() const { return m_link; }

signals:
    void exited();

public slots:
    // The exit image's click.
    void salir();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    ExitImage* m_exit = nullptr;
    QLabel* m_link = nullptr;
};
