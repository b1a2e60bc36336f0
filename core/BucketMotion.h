#pragma once
// What a colour pick asks of the bucket's motion (the bucket controller is it): a short pulse of
// its scale.

class BucketMotion {
public:
    virtual void LocalScalOnChangeColor() = 0;

protected:
    ~BucketMotion() = default;
};
