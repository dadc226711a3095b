#pragma once

// The top of kiln, which its folders may include.
