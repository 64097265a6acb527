#pragma once
// Lines written on another thread (the speech thread, the sound system's
// own) and read by the test on its own.

#include <QMutex>
#include <QString>
#include <QStringList>

class Recorded {
public:
    void Add(const QString& line) {
        QMutexLocker lock(&mutex_);
        lines_ << line;
    }
    QStringList Lines() const {
        QMutexLocker lock(&mutex_);
        return lines_;
    }

private:
    mutable QMutex mutex_;
    QStringList lines_;
};
