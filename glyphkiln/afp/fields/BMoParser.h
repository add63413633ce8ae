#pragma once

#include "corelane/strings/BString.h"
#include "glyphkiln/afp/fields/StructuredField.h"

#include <functional>
#include <map>

/// The base of every reader of structured fields: it frames the fields of a file and hands each to the handler that
/// the derived class has registered. Bytes between fields are skipped; a file that ends early just ends.
class BMoParser
{
public:
    BMoParser() = default;
    BMoParser(const BMoParser&) = delete;
    BMoParser& operator=(const BMoParser&) = delete;
    virtual ~BMoParser() = default;

    /// Forgets the file name and the message, and makes the parser ready for another `Parse`.
    virtual void Close();

    /// Reads until the file ends or a handler stops. False when the file cannot be opened, a handler fails (a
    /// `FontError` from it counts as that), or the parser has stopped before.
    virtual bool Parse(const wchar_t* file);

    /// Called for a field without a handler; reports it on the standard output.
    virtual void OnUnknownRecord(const StructuredField& record);

    const BString& FileName() const { return m_fileName; }

    /// Why reading failed. May be empty even then.
    const BString& Message() const { return m_message; }

protected:
    template <class Parser>
    void Register(FieldId id, void (Parser::*handler)(const StructuredField&))
    {
        m_handlers[id] = [this, handler](const StructuredField& record) {
            (static_cast<Parser*>(this)->*handler)(record);
        };
    }

    /// Ends the reading after the current field, with success.
    void Stop() { m_runState = RunState::Done; }

    /// Ends the reading after the current field, with failure.
    void Fail(const wchar_t* message = nullptr);

private:
    enum class RunState
    {
        Failed = -1,
        Done = 0,
        Reading = 1,
    };

    void _Dispatch(const StructuredField& record);

    BString m_fileName;
    BString m_message;
    RunState m_runState = RunState::Reading;
    std::map<FieldId, std::function<void(const StructuredField&)>> m_handlers;
};
