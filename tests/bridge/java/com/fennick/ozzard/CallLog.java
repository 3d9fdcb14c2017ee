package com.fennick.ozzard;

import java.util.ArrayList;
import java.util.List;

/** What the test host classes were asked, one "method(arguments)" entry per call. */
public final class CallLog {
    private static final List<String> calls = new ArrayList<>();

    private CallLog() {}

    static synchronized void record(String call) {
        calls.add(call);
    }

    /** Every call recorded since the last take, one per line, oldest first. */
    public static synchronized String take() {
        String joined = String.join("\n", calls);
        calls.clear();
        return joined;
    }
}
