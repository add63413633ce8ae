#pragma once

#include "corelane/Export.h"
#include "corelane/strings/BString.h"

#include <memory>
#include <vector>

class IUndoOwner;

/// A value that an undo operation keeps, and deletes in the end.
class CORELANE_API IUndoValue
{
public:
    virtual ~IUndoValue();
};

/// One step of an undo history. It owns its three values.
struct CORELANE_API TUndoOpera
{
    /// The values of `kind`.
    enum : int
    {
        kBatch = 1, ///< Only for a `BUndoBatchOpera`.
        kUpdate = 2,
        kCreate = 3,
        kDelete = 4,
    };

    TUndoOpera(int kind, IUndoValue* before, IUndoValue* after);
    TUndoOpera(const TUndoOpera&) = delete;
    TUndoOpera& operator=(const TUndoOpera&) = delete;
    virtual ~TUndoOpera();

    /// Hands this operation to `owner`; a batch hands over its members.
    void Apply(IUndoOwner* owner, bool redo) const;

    BString text; ///< For the host's own use.
    int kind;
    BString name;
    IUndoValue* before;           ///< Null for a creation.
    IUndoValue* after;            ///< Null for a deletion.
    IUndoValue* target = nullptr; ///< Optional, for instance what the change was made to.
};

/// The host's side of an undo history, which only stores operations and applies none itself.
class IUndoOwner
{
public:
    /// Applies `op` forwards (`redo`) or backwards. A batch is never passed, only its members.
    /// The history moves on whatever the result.
    virtual bool DoUndo(const TUndoOpera* op, bool redo) = 0;

    /// The history has gained a step, moved by one or been cleared.
    virtual void OnUndoChanged() = 0;

protected:
    ~IUndoOwner() = default;
};

/// Operations, possibly batches again, that are undone and redone as one step.
class CORELANE_API BUndoBatchOpera : public TUndoOpera
{
public:
    BUndoBatchOpera();
    ~BUndoBatchOpera() override;

    /// Appends `op` and takes ownership of it.
    void Push(TUndoOpera* op);

    int Count() const;
    bool IsEmpty() const;

    /// Has `owner` apply the members: first to last for `redo`, else last to first. Always true.
    bool Undo(IUndoOwner* owner, bool redo) const;

    void Clear();

private:
    std::vector<std::unique_ptr<TUndoOpera>> m_operations;
};
