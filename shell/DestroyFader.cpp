/*
 * Destroys the whole object this component sits on when DestroyFadingObj is called.
 */
#include "shell/DestroyFader.h"

#include "engine/Engine.h"

void DestroyFader::Describe(engine::ClassBuilder<DestroyFader>& c) {
    c.op("DestroyFadingObj", &DestroyFader::DestroyFadingObj);
}

void DestroyFader::DestroyFadingObj() {
    engine::Destroy(gameObject());
}
