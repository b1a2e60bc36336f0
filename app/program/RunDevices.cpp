/*
 * Chooses by whether a window exists: its devices when there is one, the headless ones otherwise.
 */
#include "app/program/RunDevices.h"

engine::Application& RunDevices::application() {
    return window ? static_cast<engine::Application&>(window->app()) : app;
}

engine::Ports RunDevices::ports() {
    if (window) return {&window->app(), &window->audio(), &window->input(), &window->renderer()};
    return {&app, &audio, &input, &renderer};
}
