#pragma once
// Services a test can point elsewhere half-way: a workspace keeps the services it was built
// with, so a test that wants another prompt or another machine for a while gives the
// workspace one of these and turns it.

#include "platform/Drives.h"
#include "platform/MediumPrompt.h"
#include "platform/Prompt.h"

#include <memory>

namespace quorvex::testing
{

class TPromptSwitch : public IPrompt
{
public:
    explicit TPromptSwitch(IPrompt& target) : Target(&target) {}
    int Ask(const TPromptMessage& message) override { return Target->Ask(message); }
    bool HasUser() const override { return Target->HasUser(); }
    IPrompt* Target;
};

// Null target: the request as a message of the prompt.
class TMediumPromptSwitch : public IMediumPrompt
{
public:
    explicit TMediumPromptSwitch(IPrompt& prompt) : m_message(prompt) {}
    int AskForMedium(const TMediumRequest& request) override
    {
        return Target ? Target->AskForMedium(request) : m_message.AskForMedium(request);
    }
    IMediumPrompt* Target = nullptr;

private:
    TPromptMediumPrompt m_message;
};

// Null target: the machine's own drives. What was learnt of the drives goes with a turn.
class TDrivesSwitch : public IDrives
{
public:
    void Use(IDrives* target)
    {
        m_target = target;
        KnownMediaTypes.clear();
    }
    std::vector<TDrive> List() override { return Target().List(); }
    TDriveType DriveType(const QString& id) override { return Target().DriveType(id); }
    std::optional<TVolumeInfo> VolumeInfo(const QString& id) override
    {
        return Target().VolumeInfo(id);
    }
    std::optional<TFreeSpace> FreeSpace(const QString& id) override
    {
        return Target().FreeSpace(id);
    }
    uint8_t DeviceType(const QString& id) override { return Target().DeviceType(id); }
    QString ProductId(const QString& id) override { return Target().ProductId(id); }
    bool Eject(const QString& id) override { return Target().Eject(id); }
    bool WriteSerial(const QString& id, uint32_t serial) override
    {
        return Target().WriteSerial(id, serial);
    }
    bool FolderExists(const QString& id, const QString& path) override
    {
        return Target().FolderExists(id, path);
    }
    std::optional<TDrive> DriveForFolder(const QString& folder) override
    {
        return Target().DriveForFolder(folder);
    }

private:
    IDrives& Target()
    {
        if (m_target) return *m_target;
        if (!m_machine) m_machine = MakeMachineDrives();
        return *m_machine;
    }
    IDrives* m_target = nullptr;
    std::unique_ptr<IDrives> m_machine;
};

} // namespace quorvex::testing
