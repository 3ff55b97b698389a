#pragma once
// IScoreComparable: a game that keeps a best score.

namespace halden {

class IScoreComparable {
public:
    virtual ~IScoreComparable() = default;
    virtual void CompareMaxScore(int scorePlaying, int maxScore) = 0;
};

} // namespace halden
