// Auto-correct's replacement table.
#include "memo/MemoAutoCorrect.h"

// Copies the two parallel word lists with their on/off switch, and looks a word up by a
// case-sensitive linear scan in which the first match wins.
void TAutoCorrect::Assign(const TPersistent* Source)
{
    const auto* other = dynamic_cast<const TAutoCorrect*>(Source);
    if (!other) return;
    FDoAutoCorrect = other->FDoAutoCorrect;
    FOldValue.Assign(&other->FOldValue);
    FNewValue.Assign(&other->FNewValue);
}

std::string TAutoCorrect::Replacement(const std::string& Word) const
{
    for (int i = 0; i < FOldValue.Count(); ++i)
        if (FOldValue.Strings(i) == Word) return i < FNewValue.Count() ? FNewValue.Strings(i) : Word;
    return Word;
}
