#pragma once
// Answers the real file requester and the questions it asks, as a user does: each step waits until
// its kind of window is the active modal one, then acts on it through its own buttons. Steps run
// in order while the requester is open (a timer polls during its modal loop); a step list that is
// not used up within ten seconds cancels whatever is open, and the test fails.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>

#include <chrono>
#include <deque>
#include <functional>
#include <string>

namespace anfrage {

// A step acts and returns true when the active modal window is of its kind, else returns false.
using Schritt = std::function<bool(QWidget* modal)>;

// Clicks a button once the current event has been handled, as a click arrives from the user (the
// requester's own question then runs in a modal loop of its own, while the steps go on).
inline void klicke(QAbstractButton* knopf) {
    if (knopf) QMetaObject::invokeMethod(knopf, "click", Qt::QueuedConnection);
}

// In the requester: looks at it (its folder, the proposed name), then types name and clicks its
// accept button (Save or Open).
inline Schritt tippe(const std::string& name, std::function<void(QFileDialog&)> schauen = {}) {
    return [=](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (!dialog) return false;
        if (schauen) schauen(*dialog);
        auto* feld = dialog->findChild<QLineEdit*>("fileNameEdit");
        auto* knoepfe = dialog->findChild<QDialogButtonBox*>("buttonBox");
        EXPECT_TRUE(feld && knoepfe);
        if (!feld || !knoepfe) return false;
        feld->setText(QString::fromStdString(name));
        for (QAbstractButton* knopf : knoepfe->buttons())
            if (knoepfe->buttonRole(knopf) == QDialogButtonBox::AcceptRole) klicke(knopf);
        return true;
    };
}

// In the requester: looks at it, then cancels.
inline Schritt abbrechen(std::function<void(QFileDialog&)> schauen = {}) {
    return [=](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (!dialog) return false;
        if (schauen) schauen(*dialog);
        QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
        return true;
    };
}

// A question box: keeps its text and answers with the button.
inline Schritt antworte(QMessageBox::StandardButton antwort, std::string& text) {
    return [=, &text](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box) return false;
        text = box->text().toStdString();
        klicke(box->button(antwort));
        return true;
    };
}

// Runs aktion (which opens the requester) while the steps answer it; true when every step ran.
inline bool alsNutzer(std::deque<Schritt> schritte, const std::function<void()>& aktion) {
    QTimer warten;
    const auto bis = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    QObject::connect(&warten, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (std::chrono::steady_clock::now() > bis) {
            if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
            return;
        }
        if (modal && !schritte.empty() && schritte.front()(modal)) schritte.pop_front();
    });
    warten.start(20);
    aktion();
    warten.stop();
    EXPECT_TRUE(schritte.empty()) << schritte.size() << " steps left unanswered";
    return schritte.empty();
}

}  // namespace anfrage
