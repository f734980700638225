#pragma once

#include <QString>

namespace zw::platform {

// Tells running copies of the program apart by the number in their window
// titles. Each copy holds one lock file per title it bears, in the user's
// runtime folder. The lock is the system's lock on the open file, which ends
// with the process: a file left behind by a copy that crashed counts as free.
class InstanceRegistry {
  public:
    // Keeps its locks in folder; an empty folder means the user's runtime
    // folder (the temporary folder when there is none).
    explicit InstanceRegistry(QString folder = {});
    ~InstanceRegistry();
    InstanceRegistry(const InstanceRegistry&) = delete;
    InstanceRegistry& operator=(const InstanceRegistry&) = delete;

    // Claims the lowest number n >= 1 for which no running copy bears the
    // title name + " " + n, holds it until this registry is destroyed, and
    // returns that title. A registry holds one title: a second claim gives up
    // the first. Returns name + " 1" unclaimed when no lock can be written.
    QString ClaimTitle(const QString& name);

    // The number of the title held, 0 when none is.
    int Number() const { return number_; }

  private:
    QString LockPath(const QString& name, int number) const;
    void Release();

    QString folder_;
    QString lockPath_; // the file of the title held
    int lockFile_ = -1;
    int number_ = 0;
};

} // namespace zw::platform
