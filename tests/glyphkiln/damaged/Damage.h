#pragma once

#include "tests/support/AfpFile.h"

#include <random>
#include <string>
#include <vector>

/// Spoils a file while it is being put together.
///
/// The maker of a sample passes each layer through here: a charstring before it is encrypted, a table or a field before
/// its length is written, and at last the whole file. Only a few layers are hit, and those around them are sound, so
/// that the harm gets past ciphers, checksums and framing. The same seed does the same harm on every machine.
class Damage
{
public:
    /// Harms nothing, and counts the layers.
    Damage() = default;

    /// Harms a file that has that many layers.
    Damage(unsigned seed, int layerCount);

    int LayersSeen() const { return m_layersSeen; }

    std::string Binary(std::string bytes);
    std::string Text(std::string text);

    /// A charstring or a CFF dictionary, whose numbers come in several lengths.
    std::string Code(std::string code);

    /// The data of each field is a layer, and so is their order.
    afp::Fields Fields(afp::Fields fields);

private:
    using Mutation = void (Damage::*)(std::string&);

    bool _HitsNextLayer();
    std::string _Mutate(std::string bytes, std::initializer_list<Mutation> specialities);

    std::size_t _Below(std::size_t limit) { return limit > 0 ? m_random() % limit : 0; }
    std::size_t _BlockLength(std::size_t available);
    std::string _Extreme(std::size_t width);

    void _Truncate(std::string& bytes);
    void _FlipBit(std::string& bytes);
    void _SetByte(std::string& bytes);
    void _NudgeByte(std::string& bytes);
    void _SetExtreme(std::string& bytes);
    void _RemoveBlock(std::string& bytes);
    void _MoveBlock(std::string& bytes);
    void _OverwriteBlock(std::string& bytes);
    void _RepeatBlock(std::string& bytes);
    void _ReplaceNumber(std::string& text);
    void _InsertDelimiter(std::string& text);
    void _RepeatOrRemoveLine(std::string& text);
    void _WidenOperand(std::string& code);

    std::mt19937 m_random;
    std::vector<int> m_layersToHit;
    int m_layersSeen = 0;
};
