/*
 * Clears the shared slot through GameManager's references; Awake resets IsContinuePress.
 */
#include "flow/FlowStatics.h"

#include "flow/GameManager.h"

void FlowStatics::reset() {
    GameManager::instance = nullptr;
    GameManager::diamondSpawned = 0;
}
