#pragma once
// How a job that reads catalogued items gets at the medium of their disk: from a window the
// user is asked to insert it, unattended only a medium already in a drive counts.

#include <QString>

#include <optional>
#include <string>

namespace quorvex
{

class TTreeNode;
class TWorkspace;

class IMediumSource
{
public:
    virtual ~IMediumSource() = default;
    // node: the disk or anything below it. The root of the drive holding its medium, in this
    // system's form (or the folder named for a medium that cannot be recognised); nothing when
    // the medium is not to be had.
    virtual std::optional<std::string> RootOf(TTreeNode* node) = 0;
    // Whether someone may still bring a medium that was not found.
    virtual bool AsksUser() const = 0;
};

// The windows' way: a medium not in a drive is asked for.
class TAskForMedium : public IMediumSource
{
public:
    explicit TAskForMedium(TWorkspace& workspace) : m_workspace(workspace) {}
    std::optional<std::string> RootOf(TTreeNode* node) override;
    bool AsksUser() const override { return true; }

private:
    TWorkspace& m_workspace;
};

// Unattended: the drives are looked at once and nobody is asked.
class TMediumInDrive : public IMediumSource
{
public:
    explicit TMediumInDrive(TWorkspace& workspace) : m_workspace(workspace) {}
    std::optional<std::string> RootOf(TTreeNode* node) override;
    bool AsksUser() const override { return false; }

private:
    TWorkspace& m_workspace;
};

// Why an unattended job found no medium for a disk.
enum class TMediumMissing {
    NotInDrive,
    // Catalogued without label and serial number and without a folder of its own: its medium
    // cannot be told from other media of its size.
    Unrecognisable,
};
TMediumMissing WhyMediumMissing(TTreeNode* disk);

// What the command line says of such a disk: "the medium of disk "NAME" (label "L", serial
// 1A2B-3C4D) is not in a drive", or why it cannot be recognised.
QString MissingMediumText(TTreeNode* disk);

} // namespace quorvex
