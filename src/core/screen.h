// The logical screen every picture is drawn on; the window scales it.
#pragma once

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;
