#pragma once
// What a reset asks of the dipping object's motion (the dip controller is it): its drips stop
// and it leaves the screen and comes back.

class DipperMotion {
public:
    virtual void HideDripingParticles() = 0;
    virtual void MoveOutFromScreen() = 0;

protected:
    ~DipperMotion() = default;
};
