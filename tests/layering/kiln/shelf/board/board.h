#pragma once

// A folder below shelf/, beside rack/.
