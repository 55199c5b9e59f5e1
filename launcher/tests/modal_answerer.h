// Answering the next modal dialog as a person would, so that a wrong dialog fails, not hangs.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>

namespace lanvrick::test {

// Answers the next modal dialog of type `Dialog` as a person would, once it is shown. A dialog
// of another kind that stays up is closed after a few seconds, so that a wrong dialog fails the
// test instead of hanging it.
template <typename Dialog>
class ModalAnswerer {
public:
    explicit ModalAnswerer(std::function<void(Dialog&)> act) : act_(std::move(act)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
        timer_.start(10);
    }
    ModalAnswerer(const ModalAnswerer&) = delete;
    ModalAnswerer& operator=(const ModalAnswerer&) = delete;

    bool Answered() const { return answered_; }

private:
    void Poll() {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* dialog = qobject_cast<Dialog*>(modal)) {
            timer_.stop();
            answered_ = true;
            act_(*dialog);
            return;
        }
        if (modal != nullptr && ++polls_with_other_dialog_ > kPatiencePolls) {
            ADD_FAILURE() << "another dialog is in the way: " << modal->metaObject()->className();
            if (auto* other = qobject_cast<QDialog*>(modal)) {
                other->reject();
            } else {
                modal->close();
            }
        }
    }

    static constexpr int kPatiencePolls = 300;
    std::function<void(Dialog&)> act_;
    QTimer timer_;
    bool answered_ = false;
    int polls_with_other_dialog_ = 0;
};

}  // namespace lanvrick::test
