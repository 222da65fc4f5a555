// A reader of a pipe that comes only should a test's thread still wait on the
// pipe after a while, as a program that opened the pipe for writing would:
// the test then ends, and tells it.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <mutex>
#include <thread>
#include <unistd.h>

// Opens a pipe for reading should the test's thread still wait on it after a
// while, as a dialog that opened the pipe for writing would, so that the test
// ends and tells it; the reader stays until the end of the test.
class LettoreDiRiserva {
public:
    explicit LettoreDiRiserva(const QString& tubo)
        : filo_([this, nome = QFile::encodeName(tubo)] {
              std::unique_lock<std::mutex> attesa(mutex_);
              if (cv_.wait_for(attesa, std::chrono::seconds(10), [this] { return fine_; })) return;
              servito_ = true;
              const int fd = ::open(nome.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
              cv_.wait(attesa, [this] { return fine_; });
              if (fd >= 0) ::close(fd);
          })
    {
    }
    ~LettoreDiRiserva()
    {
        {
            std::lock_guard<std::mutex> l(mutex_);
            fine_ = true;
        }
        cv_.notify_all();
        filo_.join();
    }
    bool Servito()
    {
        std::lock_guard<std::mutex> l(mutex_);
        return servito_;
    }

private:
    std::mutex mutex_;
    std::condition_variable cv_;
    bool fine_ = false, servito_ = false;
    std::thread filo_;
};

